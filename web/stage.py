#!/usr/bin/env python3
"""Stages the files the page preloads: the content (without its tools) and the navigation
meshes a native build baked.

  stage.py --content DIR --baked DIR --out DIR

The page draws with the content's own font (content/fonts, already cut down to the
characters the content shows by tools/subset_font.py), which the content names first, so
no system font is staged: the page would only carry its weight.
"""
import argparse
import shutil
import sys
from pathlib import Path


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", required=True, type=Path)
    ap.add_argument("--baked", required=True, type=Path, help="a native build's content folder")
    ap.add_argument("--out", required=True, type=Path)
    a = ap.parse_args()

    meshes = sorted((a.baked / "resources" / "GameLv").glob("*.navmesh"))
    if not meshes:
        sys.exit(f"stage.py: no baked navigation meshes in {a.baked}/resources/GameLv: build natively first")
    if a.out.exists():
        shutil.rmtree(a.out)
    content = a.out / "content"
    shutil.copytree(a.content, content, ignore=shutil.ignore_patterns("*.py", "__pycache__"))
    for m in meshes:
        shutil.copy2(m, content / "resources" / "GameLv" / m.name)
    (a.out / "stamp").write_text("staged\n")
    print(f"stage.py: content and {len(meshes)} meshes in {a.out}")


if __name__ == "__main__":
    main()
