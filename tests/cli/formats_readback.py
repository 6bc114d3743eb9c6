#!/usr/bin/env python3
"""mzrw-cli's rows for programs read back by Python's csv and json modules
and by cut -f, field for field; keyword 1 coloured only when asked."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

cli = sys.argv[1]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


with tempfile.TemporaryDirectory() as root:
    env = dict(os.environ, MZRW_HOME=root)
    env.pop("NO_COLOR", None)
    corpus = os.path.join(root, 'say "so", then.txt')
    with open(corpus, "wb") as f:
        f.write('He said "a cat, it is".\r\n言葉 cat 言葉\r\n'.encode("cp932"))

    def run(*args, extra_env=None):
        return subprocess.run([cli, "kwic", "--no-ini", *args, "cat", corpus],
                              capture_output=True, env=dict(env, **(extra_env or {})),
                              cwd=root, check=False)

    want = [
        {"file": corpus, "line": "1", "left": 'He said "a ', "keyword": "cat",
         "right": ', it is"./言葉 cat 言葉/'},
        {"file": corpus, "line": "2", "left": 'He said "a cat, it is"./言葉 ',
         "keyword": "cat", "right": " 言葉/"},
    ]
    fields = ["file", "line", "left", "keyword", "right"]

    for fmt, dialect in (("csv", "excel"), ("tsv", "excel-tab")):
        out = run("--format", fmt)
        check(f"{fmt} status", out.returncode, 0)
        rows = list(csv.reader(io.StringIO(out.stdout.decode("utf-8"), newline=""),
                               dialect=dialect))
        check(f"{fmt} header", rows[0], fields)
        check(f"{fmt} rows", [dict(zip(fields, r)) for r in rows[1:]], want)

    out = run("--format", "jsonl")
    rows = [json.loads(line) for line in out.stdout.decode("utf-8").splitlines()]
    check("jsonl rows", [{k: str(v) for k, v in r.items()} for r in rows], want)
    check("jsonl line is a number", [type(r["line"]) for r in rows], [int, int])

    # After a sort: the sort key, and the file from the lines' own tags (the
    # sort leaves the separators out).
    out = run("--sort", "R1", "--set", "Options/TagAsIs=1", "--format", "jsonl")
    rows = [json.loads(line) for line in out.stdout.decode("utf-8").splitlines()]
    check("sorted rows", [(r["file"], r["line"], r["keyword"], r["sort_key"]) for r in rows],
          [(corpus, 1, "cat", "it"), (corpus, 2, "cat", "言葉")])
    header = run("--sort", "R1", "--format", "csv").stdout.decode().splitlines()[0]
    check("sorted csv header", header, "file,line,left,keyword,right,sort_key")

    # cut -f on the tsv rows: the keyword column.
    tsv = run("--format", "tsv").stdout
    cut = subprocess.run(["cut", "-f", "4"], input=tsv, capture_output=True, check=True)
    check("cut -f 4", cut.stdout.decode().splitlines(), ["keyword", "cat", "cat"])

    esc = b"\x1b[1;31mcat\x1b[0m"
    check("--color always", run("--color", "always").stdout.count(esc), 2)
    check("--color never", b"\x1b" in run("--color", "never").stdout, False)
    check("--color auto into a pipe", b"\x1b" in run().stdout, False)
    plain = run("--color", "never").stdout
    check("colour only adds the marks",
          run("--color", "always").stdout.replace(b"\x1b[1;31m", b"").replace(b"\x1b[0m", b""),
          plain)
    check("--color in rows", b"\x1b" in run("--format", "csv", "--color", "always").stdout,
          False)

    # auto on a terminal: coloured, unless NO_COLOR is set.
    try:
        import pty
        for no_color, want_esc in ((None, True), ("1", False)):
            pid, fd = pty.fork()
            if pid == 0:
                e = dict(env)
                if no_color:
                    e["NO_COLOR"] = no_color
                os.execve(cli, [cli, "kwic", "--no-ini", "cat", corpus], e)
            got = b""
            while True:
                try:
                    chunk = os.read(fd, 65536)
                except OSError:
                    break
                if not chunk:
                    break
                got += chunk
            os.waitpid(pid, 0)
            check(f"--color auto on a terminal, NO_COLOR={no_color}", esc in got, want_esc)
    except ImportError:
        pass

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("formats read back")
