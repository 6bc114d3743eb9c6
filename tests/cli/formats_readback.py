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

    def rows_of(fmt, out):
        text = out.stdout.decode("utf-8")
        if fmt == "jsonl":
            return [{k: "" if v is None else str(v) for k, v in json.loads(line).items()}
                    for line in text.splitlines()]
        table = list(csv.reader(io.StringIO(text, newline=""),
                                dialect="excel" if fmt == "csv" else "excel-tab"))
        return [dict(zip(table[0], r)) for r in table[1:]]

    def search(command, *args, stdin=None):
        return subprocess.run([cli, command, "--no-ini", *args], capture_output=True,
                              env=env, cwd=root, input=stdin, check=False)

    # Names with the characters the formats quote or escape, and standard
    # input, which rows name "-" (its copy's path would mean nothing).
    names = ['tab\there.txt', 'new\nline.txt', 'quo"te, comma.txt', "plain.txt"]
    for i, name in enumerate(names):
        with open(os.path.join(root, name), "wb") as f:
            f.write(f"a cat {i}\r\n".encode())
    stdin_bytes = "x cat\r\n".encode("cp932")
    for fmt in ("csv", "tsv", "jsonl"):
        out = search("kwic", "--format", fmt, "cat", *names, "-", stdin=stdin_bytes)
        check(f"{fmt} names status", out.returncode, 0)
        check(f"{fmt} names", [(r["file"], r["line"], r["keyword"]) for r in rows_of(fmt, out)],
              [(os.path.join(root, n), "1", "cat") for n in names] + [("-", "1", "cat")])
        # A sort leaves the separators out; the file still comes from the
        # search result line the sorted line copies.
        out = search("kwic", "--sort", "K", "--format", fmt, "cat", names[0], names[1])
        check(f"{fmt} sorted names", sorted(r["file"] for r in rows_of(fmt, out)),
              sorted(os.path.join(root, n) for n in names[:2]))

    # KWOC: every line of a block is a row; role and hit tell the matching
    # line from its context.
    kwoc_corpus = os.path.join(root, "kwoc.txt")
    with open(kwoc_corpus, "wb") as f:
        f.write(b"one\r\ntwo cat\r\nthree\r\nfour cat\r\nfive\r\n")
    want_kwoc = [
        {"file": kwoc_corpus, "line": "1", "role": "before", "hit": "1", "text": "one"},
        {"file": kwoc_corpus, "line": "2", "role": "match", "hit": "1", "text": "two cat"},
        {"file": kwoc_corpus, "line": "3", "role": "after", "hit": "1", "text": "three"},
        {"file": kwoc_corpus, "line": "3", "role": "before", "hit": "2", "text": "three"},
        {"file": kwoc_corpus, "line": "4", "role": "match", "hit": "2", "text": "four cat"},
        {"file": kwoc_corpus, "line": "5", "role": "after", "hit": "2", "text": "five"},
    ]
    for fmt in ("csv", "tsv", "jsonl"):
        # Without separators the blocks run together: the search's own
        # account of its lines still tells them apart.
        for extra in ([], ["--set", "Options/NoSeparator=1"]):
            out = search("kwoc", "-C", "1", "--count", *extra, "--format", fmt, "cat", kwoc_corpus)
            check(f"kwoc {fmt} {extra}", rows_of(fmt, out), want_kwoc)

    # Count lines are no rows, also where the lines have no prefix at all;
    # their facts go to the summary when it is asked for.
    out = search("kwic", "--count", "--set", "Options/LineNumber=1", "--format", "jsonl",
                 "--summary", "cat", kwoc_corpus)
    lines = [json.loads(line) for line in out.stdout.decode().splitlines()]
    check("rows without prefixes", [(r["line"], r["keyword"]) for r in lines[:-1]],
          [(None, "cat"), (None, "cat")])
    check("summary", lines[-1], {"summary": {"rows": 2, "hits": 2, "total": 2,
                                             "files": [{"file": kwoc_corpus, "count": 2}]}})
    check("no summary unless asked", len(search("kwic", "--format", "jsonl", "cat",
                                                kwoc_corpus).stdout.splitlines()), 2)
    check("--summary needs jsonl", search("kwic", "--format", "csv", "--summary", "cat",
                                          kwoc_corpus).returncode, 2)

    # The tables after a step: collocation counts, spreadsheet rows.
    out = search("kwic", "--then", "colloc", "--format", "jsonl", "--summary", "cat",
                 kwoc_corpus)
    check("colloc rows", [json.loads(line) for line in out.stdout.decode().splitlines()],
          [{"word": "five", "count": 1, "percent": 50.0},
           {"word": "three", "count": 1, "percent": 50.0},
           {"summary": {"rows": 2, "tokens": 2, "types": 2}}])
    for fmt in ("csv", "tsv"):
        out = search("kwic", "--then", "tsv", "--format", fmt, "cat", kwoc_corpus)
        got = rows_of(fmt, out)
        check(f"spreadsheet {fmt}", [(r["file"], r["line"], r["l1"], r["k"], r["r1"]) for r in got],
              [(kwoc_corpus, "2", "two", "cat", "three"), (kwoc_corpus, "4", "four", "cat", "five")])
        check(f"spreadsheet {fmt} header", list(got[0])[:3] + list(got[0])[-1:],
              ["file", "line", "l5", "r5"])

    out = search("words", "--format", "jsonl", kwoc_corpus)
    check("word list rows", [json.loads(line) for line in out.stdout.decode().splitlines()][:1],
          [{"rank": 1, "word": "cat", "frequency": 2, "percent": 28.5714}])
    out = search("kwic", "--then", "collstats", "--format", "csv", "cat", kwoc_corpus)
    got = rows_of("csv", out)
    check("collstats rows", [(r["word"], r["observed"]) for r in got], [("five", "1"), ("three", "1")])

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
