"""What the content generators share: objects and their renderers, the humanoid rig dressed in
primitives, clip curves, the JSON layout of the content files and the PNG encoder.

A generator imports it from the content folder (see any make_*.py); nothing here writes a
file on import, and every helper returns new objects (callers may edit what they get)."""
import copy
import json
import os
import struct
import zlib

CONTENT = os.path.dirname(os.path.abspath(__file__))
RIG = os.path.join(CONTENT, "resources", "Rigs", "Humanoid.json")
HUMANOID_CLIPS = os.path.join(CONTENT, "anim", "Humanoid")
ROUND_PARTS = {"Head", "LeftHand", "RightHand"}  # the rig's parts drawn as spheres; the rest are boxes


def obj(name, position=None, scale=None, rotation=None, components=None, children=None, active=None):
    """An object; a part left out (None or empty) takes the loader's default. `active` is
    written only when given."""
    o = {"name": name}
    if active is not None:
        o["active"] = active
    t = {}
    if position is not None:
        t["position"] = position
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(mesh, colour, lit=True):
    return {"type": "MeshRenderer", "mesh": mesh, "color": colour, "lit": lit}


def shape(name, pos, scale, mesh, colour, rot=None, lit=True):
    """One primitive: an accessory on a rig's part, a piece of a prop."""
    t = {"position": pos, "scale": scale}
    if rot:
        t["rotation"] = rot
    return {"name": name, "transform": t, "components": [renderer(mesh, colour, lit)]}


def dress(part, colours, skin, extras):
    """Puts a primitive on every visual child ("Shape") under `part`, coloured by its part's
    name in `colours` (else `skin`), and appends `extras[name]` (a list of objects) to a part
    of that name once its own children are dressed."""
    name = part["name"]
    for child in part.get("children", []):
        if child["name"] == "Shape":
            child["components"] = [renderer("Sphere" if name in ROUND_PARTS else "Box", colours.get(name, skin))]
        else:
            dress(child, colours, skin, extras)
    if name in extras:
        part["children"] += copy.deepcopy(extras[name])


def dressed_rig(scale, colours, skin, extras, active=None):
    """The humanoid rig as the object "Mesh", scaled evenly by `scale` and dressed (see dress)."""
    with open(RIG) as f:
        mesh = json.load(f)
    mesh["name"] = "Mesh"
    if active is not None:
        mesh["active"] = active
    mesh["transform"] = {"scale": [scale, scale, scale]}
    for part in mesh["children"]:
        dress(part, colours, skin, extras)
    return mesh


def humanoid_clip(name):
    """A clip of the shared humanoid set (anim/Humanoid/NAME.clip.json), freshly read."""
    with open(os.path.join(HUMANOID_CLIPS, name + ".clip.json")) as f:
        return json.load(f)


def curve(bone, prop, keys, interp="smooth"):
    return {"bone": bone, "property": prop, "interp": interp, "keys": keys}


def replace(clip, new_curve):
    """Puts `new_curve` in place of the clip's curve of the same bone and property."""
    clip["curves"] = [c for c in clip["curves"]
                      if not (c["bone"] == new_curve["bone"] and c["property"] == new_curve["property"])]
    clip["curves"].append(new_curve)


def dumps(o, ind=0):
    """JSON as the content files have it: objects open, one space a level, number lists on one line."""
    sp = " " * ind
    if isinstance(o, dict):
        if not o:
            return "{}"
        items = [f'{" " * (ind + 1)}{json.dumps(k)}: {dumps(v, ind + 1)}' for k, v in o.items()]
        return "{\n" + ",\n".join(items) + "\n" + sp + "}"
    if isinstance(o, list):
        if all(isinstance(x, (int, float, bool)) for x in o):
            return "[" + ", ".join(json.dumps(x) for x in o) + "]"
        items = [f'{" " * (ind + 1)}{dumps(v, ind + 1)}' for v in o]
        return "[\n" + ",\n".join(items) + "\n" + sp + "]"
    return json.dumps(o)


def write_json(path, doc):
    with open(path, "w") as f:
        f.write(dumps(doc) + "\n")


def write_png(path, w, h, rows):
    """An 8-bit RGBA PNG; `rows` are h byte strings of w * 4 bytes, top row first. The callers
    round their colours themselves: each picture keeps the rounding it was drawn with."""
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
