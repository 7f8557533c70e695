#!/usr/bin/env python3
"""Stages the files the page preloads: the content (without its tools), the navigation
meshes a native build baked, and the font cut down to the characters the content shows.

  stage.py --content DIR --baked DIR --font FILE --font-as PATH --out DIR

The font keeps the path the content names for it (--font-as), so the content is the same
as the native game's; it holds printable ASCII, every character of the content's texts and
the figures' symbols, so every text the game can draw draws as natively.
"""
import argparse
import json
import shutil
import sys
from pathlib import Path


def texts(value, out):
    if isinstance(value, str):
        out.update(value)
    elif isinstance(value, dict):
        for k, v in value.items():
            texts(k, out)
            texts(v, out)
    elif isinstance(value, list):
        for v in value:
            texts(v, out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--content", required=True, type=Path)
    ap.add_argument("--baked", required=True, type=Path, help="a native build's content folder")
    ap.add_argument("--font", required=True, type=Path)
    ap.add_argument("--font-as", required=True)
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

    chars = {chr(c) for c in range(0x20, 0x7F)}
    for f in sorted(a.content.rglob("*.json")):
        try:
            texts(json.loads(f.read_text(encoding="utf-8")), chars)
        except (UnicodeDecodeError, json.JSONDecodeError) as e:
            sys.exit(f"stage.py: {f}: {e}")
    chars = {c for c in chars if c.isprintable()}

    from fontTools import subset  # python3-fonttools

    font_out = a.out / a.font_as.lstrip("/")
    font_out.parent.mkdir(parents=True, exist_ok=True)
    opts = subset.Options()
    opts.font_number = 0
    opts.layout_features = ["*"]
    opts.notdef_outline = True
    font = subset.load_font(str(a.font), opts)
    sub = subset.Subsetter(opts)
    sub.populate(text="".join(sorted(chars)))
    sub.subset(font)
    subset.save_font(font, str(font_out), opts)
    (a.out / "stamp").write_text("staged\n")
    print(f"stage.py: {len(meshes)} meshes, font of {len(chars)} characters "
          f"({font_out.stat().st_size} bytes) in {a.out}")


if __name__ == "__main__":
    main()
