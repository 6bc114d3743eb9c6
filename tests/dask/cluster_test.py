#!/usr/bin/python3
"""mzrw-dask on a real cluster on the loopback address (a scheduler and three
worker processes) writes the bytes, messages and status of one mzrw-cli run,
also when a worker is killed during the run.

Usage: cluster_test.py MZRW-CLI MZRW-DASK
"""

import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

CLI = None
DRIVER = None
# Every wait is bounded: a cluster that does not come up fails the test.
TIMEOUT = 120


def cp932(text):
    return text.encode("cp932")


def write_corpus(root):
    """A few hundred files in nested folders: many hits, files without any,
    one large file, sizes far apart so that the parts' bytes matter."""
    rng = random.Random(21)
    words = ["本", "棚", "読む", "書く", "日本語", "文字", "言葉", "辞書", "です", "。"]
    for index in range(240):
        folder = os.path.join(root, "d%02d" % (index % 7), "s%d" % (index % 3))
        os.makedirs(folder, exist_ok=True)
        lines = []
        for _ in range(rng.randint(1, 12)):
            # Blanks between the words of every other file, for word positions.
            blank = " " if index % 2 else ""
            line = blank.join(rng.choice(words) for _ in range(rng.randint(3, 14)))
            if index % 5 == 0:
                line = line.replace("本", "木")  # no hit in this file
            lines.append(line)
        with open(os.path.join(folder, "f%03d.txt" % index), "wb") as handle:
            handle.write(cp932("\r\n".join(lines) + "\r\n"))
    # Files whose last line is one byte without a line end: the reader counts
    # them as lines that look binary from file to file, and leaves the end
    # of every eleventh unsearched.
    os.makedirs(os.path.join(root, "d02", "tails"))
    for index in range(40):
        with open(os.path.join(root, "d02", "tails", "t%02d.txt" % index), "wb") as handle:
            handle.write(cp932("本を読む日本語の本です。\r\n" * 20 + "}"))
    with open(os.path.join(root, "d00", "big.txt"), "wb") as handle:
        handle.write(cp932("本を読む日本語の本です。\r\n" * 400))


class Cluster:
    """dask-scheduler and dask-worker processes on 127.0.0.1."""

    def __init__(self, folder, workers):
        self.folder = folder
        self.workers = []
        scheduler_file = os.path.join(folder, "scheduler.json")
        self.log = log = open(os.path.join(folder, "cluster.log"), "ab")
        self.scheduler = subprocess.Popen(
            ["dask-scheduler", "--host", "127.0.0.1", "--port", "0", "--no-dashboard",
             "--scheduler-file", scheduler_file],
            stdout=log, stderr=log, stdin=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + TIMEOUT
            while not os.path.exists(scheduler_file):
                if time.monotonic() > deadline or self.scheduler.poll() is not None:
                    raise RuntimeError("the scheduler did not start; see " + log.name)
                time.sleep(0.1)
            time.sleep(0.2)
            with open(scheduler_file) as handle:
                self.address = json.load(handle)["address"]
            self.start_workers(workers, log, deadline)
        except BaseException:
            self.close()
            raise

    def start_workers(self, workers, log, deadline):
        # No nanny: a killed worker stays dead, as a lost machine does.
        self.workers = [
            subprocess.Popen(
                ["dask-worker", self.address, "--nthreads", "1", "--no-nanny",
                 "--no-dashboard", "--host", "127.0.0.1", "--local-directory", self.folder],
                stdout=log, stderr=log, stdin=subprocess.DEVNULL)
            for _ in range(workers)]
        self.wait_for_workers(workers, deadline)

    def wait_for_workers(self, count, deadline):
        from distributed import Client

        with Client(self.address, timeout=TIMEOUT) as client:
            client.wait_for_workers(count, timeout=max(1, deadline - time.monotonic()))

    def close(self):
        for process in self.workers + [self.scheduler]:
            if process.poll() is None:
                process.terminate()
        for process in self.workers + [self.scheduler]:
            try:
                process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.log.close()


def run(args, timeout=TIMEOUT, cwd=None):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          stdin=subprocess.DEVNULL, timeout=timeout, check=False, cwd=cwd)


class ClusterTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="mzrw-dask-test-")
        cls.corpus = os.path.join(cls.folder, "corpus")
        write_corpus(cls.corpus)
        try:
            cls.cluster = Cluster(cls.folder, 3)
        except BaseException:
            shutil.rmtree(cls.folder, ignore_errors=True)
            raise

    @classmethod
    def tearDownClass(cls):
        cls.cluster.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def search(self, command, options):
        return [command, "--no-ini", "-r", "本"] + options + [self.corpus, "--encoding", "cp932"]

    def assertSameAsOneRun(self, args, driver_options=None, cwd=None):
        one = run([CLI] + args, cwd=cwd)
        self.assertIn(one.returncode, (0, 1, 2), one.stderr.decode())
        driver = [DRIVER, "--cli", CLI] + (driver_options or ["--scheduler", self.cluster.address])
        spread = run(driver + args, cwd=cwd)
        self.assertEqual(spread.returncode, one.returncode, spread.stderr.decode())
        self.assertEqual(spread.stderr.decode(), one.stderr.decode())
        self.assertEqual(spread.stdout, one.stdout)
        return one

    def test_searches_are_the_bytes_of_one_run(self):
        cases = [
            ("kwic", []),
            ("kwic", ["--count"]),
            ("poskwic", ["--kw2", "です", "--set", "PositionedKwic/pos1=1", "--count"]),
            ("kwoc", ["-C", "1", "--count"]),
            # The cap cuts inside a part; the whole keeps the first lines.
            ("kwic", ["--count", "--max-lines", "150"]),
            ("kwic", ["--count", "--then", "sort"]),
            ("kwic", ["--then", "colloc"]),
            ("kwic", ["--count", "--sort", "R1", "--then", "colloc"]),
        ]
        for command, options in cases:
            with self.subTest(command=command, options=options):
                one = self.assertSameAsOneRun(self.search(command, options))
                self.assertGreater(len(one.stdout), 1000)

    def test_a_part_after_lines_that_look_binary_runs_again_from_their_count(self):
        args = self.search("kwic", ["--count"])
        spread = run([DRIVER, "--cli", CLI, "--scheduler", self.cluster.address, "--progress"]
                     + args)
        self.assertEqual(spread.returncode, 0, spread.stderr.decode())
        self.assertIn(b"again, from", spread.stderr)
        self.assertEqual(spread.stdout, run([CLI] + args).stdout)

    def test_relative_targets_are_this_folder_s_not_the_workers(self):
        self.assertSameAsOneRun(["kwic", "--no-ini", "-r", "本", "corpus/d01", "--count",
                                 "--encoding", "cp932"], cwd=self.folder)

    def test_the_embedded_cluster_gives_the_same(self):
        self.assertSameAsOneRun(self.search("kwic", ["--count"]), ["--local", "2"])

    def test_a_worker_killed_during_the_run_changes_nothing(self):
        # Each part takes a second longer, so that the run is still going
        # when a worker dies with a part in hand.
        slow = os.path.join(self.folder, "slow-mzrw-cli")
        starts = os.path.join(self.folder, "part-starts")
        with open(slow, "w") as handle:
            handle.write('#!/bin/sh\ncase " $* " in *" --part "*) echo >> "%s"; sleep 1;; esac\n'
                         'exec "%s" "$@"\n' % (starts, CLI))
        os.chmod(slow, 0o755)
        args = self.search("kwic", ["--count"])
        one = run([CLI] + args)
        self.assertEqual(one.returncode, 0)
        workers = len(self.cluster.workers)
        driver = subprocess.Popen(
            [DRIVER, "--cli", slow, "--scheduler", self.cluster.address,
             "--parts-per-worker", "3"] + args,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)

        def started():
            if not os.path.exists(starts):
                return 0
            with open(starts) as handle:
                return len(handle.readlines())

        # Once the second round of parts runs, every worker holds one.
        deadline = time.monotonic() + TIMEOUT
        while started() <= workers and driver.poll() is None:
            self.assertLess(time.monotonic(), deadline)
            time.sleep(0.05)
        victim = self.cluster.workers[0]
        victim.send_signal(signal.SIGKILL)
        victim.wait(timeout=TIMEOUT)
        out, err = driver.communicate(timeout=TIMEOUT)
        self.assertEqual(driver.returncode, 0, err.decode())
        self.assertEqual(out, one.stdout)
        self.assertEqual(err.decode(), one.stderr.decode())
        # The part the dead worker held ran again elsewhere.
        self.assertGreater(started(), 3 * workers)

    def test_a_file_not_read_as_written_is_reported_as_one_run_reports_it(self):
        # A byte sequence that is no UTF-8 in a file with a UTF-8 byte order
        # mark: the part says so and the whole ends with status 2.
        bad = os.path.join(self.corpus, "d03", "bad.txt")
        with open(bad, "wb") as handle:
            handle.write("\ufeff本を読む\n".encode("utf-8") + b"\xc3\x28\n")
        try:
            one = self.assertSameAsOneRun(self.search("kwic", ["--count"]))
            self.assertEqual(one.returncode, 2)
            self.assertIn("bad.txt", one.stderr.decode().lower())
        finally:
            os.remove(bad)

    def test_driver_arguments_are_checked(self):
        for args in (["kwic", "本", "--part", "1-2", self.corpus],
                     ["kwic", "本", "--no-such-option", self.corpus],
                     ["kwic", "本", "-"],
                     ["本", self.corpus]):
            with self.subTest(args=args):
                checked = run([DRIVER, "--cli", CLI, "--scheduler", self.cluster.address] + args)
                self.assertEqual(checked.returncode, 2, checked.stderr.decode())
                self.assertEqual(checked.stdout, b"")
                self.assertIn(b"mzrw-dask", checked.stderr)


if __name__ == "__main__":
    CLI, DRIVER = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
