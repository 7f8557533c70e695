#!/usr/bin/env python3
"""Cuts the game's font down to the characters it draws and writes it into the content.

  tools/subset_font.py [--check]

The game's texts are in content/ (the text table, scenes, templates): every character of
their JSON strings is kept, with printable ASCII for the texts the code builds (numbers,
file names in the designers' error toasts). Run it again after adding a text with a new
character; the content check says when one is missing. --check only says whether the
committed font is the one this would write (exit 1 when not).
Needs fonttools (scripts/setup.sh fonts) and the Debian font package fonts-wqy-microhei.
"""
import argparse
import io
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOURCE = Path("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
OUT = ROOT / "content/fonts/ui-wqy-microhei.ttf"


def texts(value, out):
    if isinstance(value, str):
        out.update(value)
    elif isinstance(value, dict):
        for k, v in value.items():
            texts(v, out)
    elif isinstance(value, list):
        for v in value:
            texts(v, out)


def characters():
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for f in sorted((ROOT / "content").rglob("*.json")):
        texts(json.loads(f.read_text(encoding="utf-8")), chars)
    return "".join(sorted(c for c in chars if c.isprintable()))


def subset(chars):
    from fontTools import subset as fts  # python3-fonttools

    opts = fts.Options()
    opts.font_number = 0
    opts.layout_features = ["*"]
    opts.notdef_outline = True
    opts.name_IDs = ["*"]  # the copyright and licence records travel with the font
    # No timestamps, so that the same characters always give the same bytes.
    opts.recalc_timestamp = False
    font = fts.load_font(str(SOURCE), opts)
    sub = fts.Subsetter(opts)
    sub.populate(text=chars)
    sub.subset(font)
    buf = io.BytesIO()
    fts.save_font(font, buf, opts)
    return buf.getvalue()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    chars = characters()
    data = subset(chars)
    if a.check:
        same = OUT.exists() and OUT.read_bytes() == data
        print(f"subset_font: {OUT.relative_to(ROOT)} is {'up to date' if same else 'out of date'}")
        return 0 if same else 1
    OUT.write_bytes(data)
    print(f"subset_font: {len(chars)} characters, {len(data)} bytes in {OUT.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
