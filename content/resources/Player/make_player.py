#!/usr/bin/env python3
"""Writes the runner's three character models (the default look and two disguises) as
object templates next to this file: the humanoid rig with a coloured primitive on every
part, the animator on the runner controller, the accessories and the event receiver.
Run it after changing a look."""
import copy
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
RIG = os.path.join(HERE, "..", "Rigs", "Humanoid.json")

SKIN = [1.0, 0.82, 0.68, 1]
LOOKS = {
    "Runner_Default": {"shirt": [0.2, 0.48, 0.96, 1], "pants": [0.18, 0.2, 0.34, 1], "cap": [0.98, 0.8, 0.2, 1]},
    "Runner_Red": {"shirt": [0.93, 0.28, 0.24, 1], "pants": [0.95, 0.93, 0.88, 1], "cap": [0.15, 0.15, 0.18, 1]},
    "Runner_Green": {"shirt": [0.3, 0.78, 0.38, 1], "pants": [0.42, 0.28, 0.18, 1], "cap": [0.95, 0.5, 0.15, 1]},
}
PART_COLOUR = {"Torso": "shirt", "LeftArm": "shirt", "RightArm": "shirt", "LeftLeg": "pants", "RightLeg": "pants",
               "LeftShin": "pants", "RightShin": "pants"}
SPHERES = {"Head", "LeftHand", "RightHand"}


def renderer(mesh, colour, lit=True):
    r = {"type": "MeshRenderer", "mesh": mesh, "color": colour, "lit": lit}
    return r


def dress(part, look):
    """Puts a primitive on the part's visual child and walks on to its child parts."""
    name = part["name"]
    for child in part.get("children", []):
        if child["name"] == "Shape":
            colour = look[PART_COLOUR[name]] if name in PART_COLOUR else SKIN
            child["components"] = [renderer("Sphere" if name in SPHERES else "Box", colour)]
        else:
            dress(child, look)
    if name == "Head":
        # A cap with a brim shows which way the runner faces.
        part["children"].append({"name": "Cap", "transform": {"position": [0, 0.37, 0], "scale": [0.43, 0.12, 0.43]},
                                 "components": [renderer("Box", look["cap"])]})
        for side, x in (("EyeL", -0.08), ("EyeR", 0.08)):
            part["children"].append({"name": side, "transform": {"position": [x, 0.22, 0.19], "scale": [0.06, 0.08, 0.03]},
                                     "components": [renderer("Box", [0.1, 0.1, 0.14, 1], lit=False)]})
        part["children"].append({"name": "Brim", "transform": {"position": [0, 0.33, 0.26], "scale": [0.36, 0.04, 0.2]},
                                 "components": [renderer("Box", look["cap"])]})


def model(name, look):
    with open(RIG) as f:
        rig = json.load(f)
    mesh = copy.deepcopy(rig)
    mesh["name"] = "Mesh"
    mesh["active"] = False  # the runner shows the mesh of its current model only
    mesh["transform"] = {"scale": [1.2, 1.2, 1.2]}
    for part in mesh["children"]:
        dress(part, look)
    root = "#/" + name
    return {
        "name": name,
        "components": [
            {"type": "Animator", "controller": "Runner"},
            {"type": "PlayerRoot", "animator": root + ":Animator", "m_shield": root + "/Shield",
             "m_glider": root + "/Glider", "m_masico": root + "/MasicoPoint"},
            {"type": "CharactorAnimationEvent"},
        ],
        "children": [
            mesh,
            {"name": "Shield", "active": False, "transform": {"position": [0, 1.05, 0], "scale": [2.2, 2.4, 2.2]},
             "components": [renderer("Sphere", [0.45, 0.85, 1, 0.35], lit=False)]},
            {"name": "Glider", "active": False, "transform": {"position": [0, 1.45, -0.15]},
             "children": [
                 {"name": "Wing", "transform": {"scale": [3.2, 0.06, 0.9]},
                  "components": [renderer("Box", [1, 0.55, 0.15, 1])]},
                 {"name": "Strut", "transform": {"position": [0, -0.2, 0], "scale": [0.08, 0.4, 0.08]},
                  "components": [renderer("Box", [0.3, 0.3, 0.3, 1])]}]},
            {"name": "MasicoPoint", "transform": {"position": [0, 2.5, 0]}},
        ],
    }


NUM = r"-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?"


def dumps(doc):
    text = json.dumps(doc, indent=1)
    return re.sub(r"\[\s*(" + NUM + r"(?:,\s*" + NUM + r")*)\s*\]",
                  lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)


for name, look in LOOKS.items():
    with open(os.path.join(HERE, name + ".json"), "w") as f:
        f.write(dumps(model(name, look)) + "\n")
