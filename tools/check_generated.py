#!/usr/bin/env python3
"""Checks that the generated content is what its generators write: runs every make_*.py
under the content folder in a scratch copy and compares the copy with the original.

    python3 tools/check_generated.py [--content DIR]
    python3 tools/check_generated.py --content DIR --expect-caught RELPATH

A file that differs (a hand edit of a generated level, or a generator changed without
being run) is named, and the exit status is 1. --expect-caught checks the check: it edits
RELPATH in a copy and passes only when exactly that file is named.
"""

import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def generators(content):
    found = []
    for folder, dirs, files in os.walk(content):
        dirs[:] = sorted(d for d in dirs if d != "__pycache__")
        found += [os.path.join(folder, f) for f in sorted(files) if f.startswith("make_") and f.endswith(".py")]
    return sorted(found)


def tree(top):
    out = set()
    for folder, dirs, files in os.walk(top):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        out |= {os.path.relpath(os.path.join(folder, f), top) for f in files if not f.endswith(".pyc")}
    return out


def differing(content, scratch):
    """The files of `content` that its generators, rerun in a copy, write otherwise."""
    copy = os.path.join(scratch, "content")
    shutil.copytree(content, copy, ignore=shutil.ignore_patterns("__pycache__"))
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    for gen in generators(copy):
        # Each generator writes beside itself, as when it is run by hand.
        run = subprocess.run([sys.executable, os.path.basename(gen)], cwd=os.path.dirname(gen), env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            rel = os.path.relpath(gen, copy)
            raise SystemExit(f"content/{rel} failed (exit {run.returncode}):\n{run.stderr}")
    before, after = tree(content), tree(copy)
    changed = sorted(f for f in before & after
                     if not filecmp.cmp(os.path.join(content, f), os.path.join(copy, f), shallow=False))
    return changed, sorted(after - before)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    ap.add_argument("--expect-caught", metavar="RELPATH")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="sd-generated-") as scratch:
        content = os.path.abspath(args.content)
        if args.expect_caught:
            edited = os.path.join(scratch, "edited")
            shutil.copytree(content, edited, ignore=shutil.ignore_patterns("__pycache__"))
            path = os.path.join(edited, args.expect_caught)
            with open(path) as f:
                text = f.read()
            # One number changed by hand, as a designer nudging a value would.
            at = next(i for i, c in enumerate(text) if c.isdigit())
            with open(path, "w") as f:
                f.write(text[:at] + str((int(text[at]) + 1) % 10) + text[at + 1:])
            changed, added = differing(edited, os.path.join(scratch, "rerun"))
            if changed != [args.expect_caught] or added:
                print(f"a hand edit of {args.expect_caught}: named {changed}, new {added}")
                return 1
            print(f"a hand edit of {args.expect_caught} is caught")
            return 0
        changed, added = differing(content, scratch)
    for f in changed:
        print(f"content/{f}: differs from what its generator writes (a hand edit, or a generator not rerun)")
    for f in added:
        print(f"content/{f}: written by a generator but not in the content")
    if changed or added:
        return 1
    print(f"{len(generators(content))} generators rerun; their output is the content as it is")
    return 0


if __name__ == "__main__":
    sys.exit(main())
