#!/usr/bin/env python3
"""Compares two folders of PNG screenshots pixel by pixel (same names in both) and prints,
for each pair that differs, how many pixels differ and by how much at most. Exits 1 when any
pair differs or a picture is missing from either side, 0 when every pair is identical.
    python3 bench/render_compare.py BEFORE_DIR AFTER_DIR [DIFF_DIR]
With DIFF_DIR, each differing pair also gets a picture there: the after image dimmed, with
the differing pixels in magenta.
Reads 8-bit non-interlaced PNGs (what the game writes) with the standard library only."""
import os
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError(f'{path}: not a PNG')
    pos, idat = 8, []
    w = h = ch = 0
    while pos < len(data):
        n, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b'IHDR':
            w, h, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or interlace != 0 or ctype not in (0, 2, 4, 6):
                raise ValueError(f'{path}: only 8-bit non-interlaced PNGs are read')
            ch = {0: 1, 2: 3, 4: 2, 6: 4}[ctype]
        elif kind == b'IDAT':
            idat.append(body)
        pos += 12 + n
    raw = zlib.decompress(b''.join(idat))
    stride = w * ch
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(h):
        f = raw[i]
        line = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if f == 1:
            for x in range(ch, stride):
                line[x] = (line[x] + line[x - ch]) & 255
        elif f == 2:
            for x in range(stride):
                line[x] = (line[x] + prev[x]) & 255
        elif f == 3:
            for x in range(stride):
                left = line[x - ch] if x >= ch else 0
                line[x] = (line[x] + (left + prev[x]) // 2) & 255
        elif f == 4:
            for x in range(stride):
                a = line[x - ch] if x >= ch else 0
                b = prev[x]
                c = prev[x - ch] if x >= ch else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, ch, b''.join(rows)


def write_png(path, w, h, rgb):
    rows = b''.join(b'\x00' + rgb[y * w * 3:(y + 1) * w * 3] for y in range(h))
    chunk = lambda kind, body: struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def compare(a_path, b_path, diff_path=None):
    """None when identical, else a line saying how they differ."""
    with open(a_path, 'rb') as fa, open(b_path, 'rb') as fb:
        if fa.read() == fb.read():
            return None  # one encoder: the same pixels give the same file
    wa, ha, ca, pa = read_png(a_path)
    wb, hb, cb, pb = read_png(b_path)
    if (wa, ha, ca) != (wb, hb, cb):
        return f'size {wa} x {ha} x {ca} against {wb} x {hb} x {cb}'
    if pa == pb:
        return None
    differing, worst = 0, 0
    marked = bytearray(wa * ha * 3)
    for i, k in enumerate(range(0, len(pa), ca)):
        d = max(abs(pa[k + j] - pb[k + j]) for j in range(ca))
        if d:
            differing += 1
            worst = max(worst, d)
            marked[i * 3:i * 3 + 3] = b'\xff\x00\xff'
        elif diff_path:
            marked[i * 3:i * 3 + 3] = bytes(pb[k + min(j, ca - 1)] // 3 for j in range(3))
    if diff_path:
        write_png(diff_path, wa, ha, bytes(marked))
    return f'{differing} of {wa * ha} pixels differ, by up to {worst} of 255'


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip())
        return 2
    before, after = sys.argv[1], sys.argv[2]
    diffs = sys.argv[3] if len(sys.argv) == 4 else None
    names = lambda d: {os.path.relpath(os.path.join(r, f), d) for r, _, fs in os.walk(d) for f in fs if f.endswith('.png')}
    a, b = names(before), names(after)
    bad = 0
    for n in sorted(a ^ b):
        print(f'{n}: only in {before if n in a else after}')
        bad += 1
    for n in sorted(a & b):
        diff = None
        if diffs:
            diff = os.path.join(diffs, n.replace(os.sep, '_'))
            os.makedirs(diffs, exist_ok=True)
        why = compare(os.path.join(before, n), os.path.join(after, n), diff)
        if why:
            print(f'{n}: {why}')
            bad += 1
    print(f'{len(a & b)} pictures compared, {bad} differ or are missing')
    return 1 if bad or not (a & b) else 0


if __name__ == '__main__':
    sys.exit(main())
