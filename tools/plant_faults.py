#!/usr/bin/env python3
"""Plants one-line faults, one at a time, in a scratch copy of the tree and reports which
ones the test suite catches.

    python3 tools/plant_faults.py [--faults tools/faults.txt] [--only TEXT]... [--tests REGEX]
                                  [--changed [BASE]] [--parallel N] [--jobs J]
    python3 tools/plant_faults.py --check     (only that every fault still finds its line)

--changed plants only the faults in files that differ from BASE (default main: the
commits of the branch and the uncommitted edits), the check before landing a change.
--parallel N works in N scratch copies at once, each building and testing with J/N jobs;
the faults are shared out and reported as each finishes.
--source DIR plants into a copy of another checkout (main's, say) with this list: whether
the suite there caught a fault before the tests that now catch it.

The tests that took 5 s or more in the clean run (whole levels, whole program runs) run only
when the quicker ones catch nothing, and a fault only they catch is reported as such: a
failure there says little about where the fault is, so such a fault wants a focused test.

The copy is made in a temporary folder (the working tree is never touched), from the files
git knows in their working-tree state, so uncommitted tests count. The suite runs once
clean first: a test that already fails there is no evidence against any fault.

The faults file holds blocks separated by blank lines:

    fault: a component disabled before its first frame still gets Start
    file:  src/platform/core/world.cpp
    from:  if (c && c->live_ && !c->started_) {
    to:    if (c && !c->started_) {

`from` is a piece of exactly one line of the file; that whole line becomes `to` (keeping its
indentation), or is removed when `to` is empty. An optional `after:` line narrows the search
to the lines below the one line holding that piece (for a line written more than once). A fault whose `from` is not found once is
reported as stale, so the list cannot silently stop planting anything.
"""

import argparse
import os
import re
import shutil
import queue
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def read_faults(path):
    faults, cur = [], {}
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip():
                if cur:
                    faults.append(cur)
                cur = {}
                continue
            if line.lstrip().startswith("#"):
                continue
            key, sep, value = line.partition(":")
            key = key.strip()
            if not sep or key not in ("fault", "file", "after", "from", "to"):
                sys.exit(f"{path}:{n}: expected 'fault:', 'file:', 'after:', 'from:' or 'to:'")
            # A merge of two branches' additions can eat the blank line between blocks (and an
            # empty 'to:' before it): each 'fault:' starts its own block, so none is lost unseen.
            if key == "fault" and cur:
                faults.append(cur)
                cur = {}
            if key in cur:
                sys.exit(f"{path}:{n}: a second '{key}:' for the fault \"{cur.get('fault', '?')}\"")
            cur[key] = value.strip()
    if cur:
        faults.append(cur)
    for f in faults:
        missing = [k for k in ("fault", "file", "from", "to") if k not in f]
        if missing:
            sys.exit(f"{path}: fault \"{f.get('fault', '?')}\" lacks {', '.join(missing)}"
                     " (a merge drops an empty 'to:' that ends two blocks: write it back)")
    return faults


def copy_tree(dest, source=ROOT):
    files = subprocess.run(["git", "ls-files", "-co", "--exclude-standard", "-z"], cwd=source, check=True,
                           capture_output=True).stdout.decode().split("\0")
    for rel in filter(None, files):
        src = os.path.join(source, rel)
        if not os.path.isfile(src):
            continue  # deleted in the working tree
        os.makedirs(os.path.dirname(os.path.join(dest, rel)), exist_ok=True)
        shutil.copy2(src, os.path.join(dest, rel))


def run(cmd, cwd, env=None):
    return subprocess.run(cmd, cwd=cwd, env=env, capture_output=True, text=True)


def tree_env(tree):
    # The compiler cache sees paths inside the copy relative to it, as it sees a worktree's,
    # so a fresh copy builds from the cache instead of from nothing.
    return dict(os.environ, CCACHE_BASEDIR=tree, CCACHE_NOHASHDIR="true")


def build(tree, jobs):
    r = run(["cmake", "--build", "--preset", "default", f"-j{jobs}"], tree, tree_env(tree))
    return r.returncode == 0, r.stdout[-3000:] + r.stderr[-3000:]


FAILED = re.compile(r"^\s*\d+ - (\S+)")


# Tests slower than this in the clean run are whole-level or whole-program runs (or as slow):
# they run after the others, so that a fault the quick ones catch is named by them.
LONG_SECONDS = 5.0


def long_test_pattern(tree):
    """A ctest regex of the tests that took LONG_SECONDS or more in the tree's last run, or None."""
    path = os.path.join(tree, "build", "Testing", "Temporary", "CTestCostData.txt")
    names = []
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("---"):
                    break  # the failed tests follow
                parts = line.split()
                if len(parts) == 3 and float(parts[2]) >= LONG_SECONDS:
                    names.append(re.sub(r"([][.*+?^$|()\\])", r"\\\1", parts[0]))
    except (OSError, ValueError):
        return None
    return "^(" + "|".join(names) + ")$" if names else None


def failing_tests(tree, jobs, regex, stop=False, exclude=None):
    env = dict(tree_env(tree), SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    cmd = ["ctest", "--preset", "default", f"-j{jobs}", "--output-on-failure", "--timeout", "120"]
    if stop:
        cmd.append("--stop-on-failure")
    if regex:
        cmd += ["-R", regex]
    if exclude:
        cmd += ["-E", exclude]
    r = run(cmd, tree, env)
    names = [m.group(1) for m in map(FAILED.match, r.stdout.splitlines()) if m]
    if r.returncode != 0 and not names:
        names = ["<ctest itself failed>"]
    return set(names)


def find_line(lines, fault):
    """The index of the line the fault replaces, or an error text."""
    start = 0
    if "after" in fault:
        anchors = [i for i, l in enumerate(lines) if fault["after"] in l]
        if len(anchors) != 1:
            return None, f"'after' found on {len(anchors)} lines of {fault['file']}"
        start = anchors[0] + 1
    hits = [i for i, l in enumerate(lines) if i >= start and fault["from"] in l]
    if "after" in fault:
        hits = hits[:1]  # the first one below the anchor
    if len(hits) != 1:
        return None, f"'from' found on {len(hits)} lines of {fault['file']}"
    return hits[0], None


def changed_files(base):
    """The files the branch changed since it left `base`, committed or not."""
    fork = run(["git", "merge-base", base, "HEAD"], ROOT)
    if fork.returncode != 0:
        sys.exit(f"no common commit with {base}: {fork.stderr.strip()}")
    names = run(["git", "diff", "--name-only", fork.stdout.strip()], ROOT).stdout.split()
    names += run(["git", "ls-files", "-o", "--exclude-standard"], ROOT).stdout.split()
    return set(names)


def read_lines(tree, fault):
    path = os.path.join(tree, fault["file"])
    if not os.path.isfile(path):
        return None
    with open(path, encoding="utf-8") as f:
        return f.readlines()


def plant(tree, fault):
    lines = read_lines(tree, fault)
    if lines is None:
        return None, f"no file {fault['file']}"
    i, err = find_line(lines, fault)
    if err:
        return None, err
    original = list(lines)
    path = os.path.join(tree, fault["file"])
    indent = lines[i][: len(lines[i]) - len(lines[i].lstrip())]
    if fault["to"]:
        lines[i] = indent + fault["to"] + "\n"
    else:
        del lines[i]
    with open(path, "w", encoding="utf-8") as f:
        f.writelines(lines)
    return original, None


def restore(tree, fault, original):
    with open(os.path.join(tree, fault["file"]), "w", encoding="utf-8") as f:
        f.writelines(original)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--faults", default=os.path.join(ROOT, "tools", "faults.txt"))
    ap.add_argument("--only", action="append", help="plant only the faults whose name contains this text (repeatable)")
    ap.add_argument("--check", action="store_true", help="only check that every fault finds its line; no build")
    ap.add_argument("--tests", help="run only the tests matching this ctest regex")
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--keep", action="store_true", help="keep the scratch copies")
    ap.add_argument("--changed", nargs="?", const="main", metavar="BASE",
                    help="plant only the faults in files changed since BASE (default main)")
    ap.add_argument("--source", default=ROOT, help="the checkout to copy (default: this one)")
    ap.add_argument("--parallel", type=int, default=1, help="scratch copies working at once")
    args = ap.parse_args()

    faults = read_faults(args.faults)
    if args.only:
        faults = [f for f in faults if any(o in f["fault"] for o in args.only)]
    if args.changed:
        touched = changed_files(args.changed)
        faults = [f for f in faults if f["file"] in touched]
    if args.check:
        stale = 0
        for fault in faults:
            lines = read_lines(args.source, fault)
            err = f"no file {fault['file']}" if lines is None else find_line(lines, fault)[1]
            if err:
                stale += 1
                print(f"STALE   {fault['fault']}: {err}")
        print(f"{len(faults) - stale} of {len(faults)} faults find their line")
        return 1 if stale else 0
    if not faults:
        print("no fault to plant")
        return 0
    workers = max(1, min(args.parallel, len(faults)))
    jobs = max(1, args.jobs // workers)
    trees = [tempfile.mkdtemp(prefix="sd-faults-") for _ in range(workers)]
    for t in trees:
        print(f"scratch copy: {t}", flush=True)
    lock = threading.Lock()
    todo = queue.Queue()
    for fault in faults:
        todo.put(fault)
    missed = [0]
    clean_fail = set()
    long_runs = [None]  # set by the clean run

    def prepare(tree):
        copy_tree(tree, args.source)
        launcher = ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache"]
        if shutil.which("ccache") is None:
            launcher = []
        # The worktrees' own flags: a copy then compiles from the shared cache their builds fill
        # (other flags, less debug information say, miss it and compile everything).
        r = run(["cmake", "--preset", "default"] + launcher, tree, tree_env(tree))
        if r.returncode != 0:
            return "configure failed:\n" + r.stdout[-3000:] + r.stderr[-3000:]
        ok, log = build(tree, jobs)
        return None if ok else "the clean copy does not build:\n" + log

    def say(text):
        with lock:
            print(text, flush=True)

    def work(tree):
        while True:
            try:
                fault = todo.get_nowait()
            except queue.Empty:
                return
            original, err = plant(tree, fault)
            if err:
                say(f"STALE   {fault['fault']}: {err}")
                with lock:
                    missed[0] += 1
                continue
            try:
                ok, log = build(tree, jobs)
                if not ok:
                    say(f"NOBUILD {fault['fault']}")
                    continue
                # A planted fault is caught once one test fails that passed clean, so a run stops
                # there; only when it stopped at a test that fails clean does it run whole. The
                # quick tests go first: a fault only a long run sees is told as such.
                def caught_by(regex, exclude):
                    failed = failing_tests(tree, jobs, regex, stop=True, exclude=exclude)
                    found = sorted(failed - clean_fail)
                    if failed and not found:
                        found = sorted(failing_tests(tree, jobs, regex, exclude=exclude) - clean_fail)
                    return found
                caught = caught_by(args.tests, long_runs[0])
                only_long = False
                if not caught and long_runs[0]:
                    caught = caught_by(long_runs[0], None)
                    only_long = bool(caught)
            finally:
                restore(tree, fault, original)
            if caught:
                more = f" (+{len(caught) - 3} more)" if len(caught) > 3 else ""
                where = f" (only by tests of {LONG_SECONDS:g} s or more)" if only_long else ""
                say(f"CAUGHT  {fault['fault']}{where}: {', '.join(caught[:3])}{more}")
            else:
                say(f"MISSED  {fault['fault']}")
                with lock:
                    missed[0] += 1

    try:
        errors = [None] * workers
        def prep(i):
            errors[i] = prepare(trees[i])
        threads = [threading.Thread(target=prep, args=(i,)) for i in range(workers)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        if any(errors):
            sys.exit(next(e for e in errors if e))
        # One clean run serves every copy: they hold the same files.
        clean_fail = failing_tests(trees[0], args.jobs, args.tests)
        if not args.tests:
            long_runs[0] = long_test_pattern(trees[0])
        if clean_fail:
            print(f"failing without any fault (ignored below): {', '.join(sorted(clean_fail))}")
        threads = [threading.Thread(target=work, args=(t,)) for t in trees]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        print(f"{len(faults) - missed[0]} of {len(faults)} faults caught")
        return 1 if missed[0] else 0
    finally:
        for tree in trees:
            if args.keep:
                print(f"kept: {tree}")
            else:
                shutil.rmtree(tree, ignore_errors=True)

if __name__ == "__main__":
    sys.exit(main())
