#!/usr/bin/env python3
"""Writes the runner's three character models (the default look and two disguises) as
object templates next to this file: the humanoid rig with a coloured primitive on every
part, the animator on the runner controller, the accessories and the event receiver.
Run it after changing a look."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the content
sys.path.insert(0, os.path.join(HERE, "..", ".."))
from content_kit import dressed_rig, renderer, shape, write_json  # noqa: E402

SKIN = [1.0, 0.82, 0.68, 1]
LOOKS = {
    "Runner_Default": {"shirt": [0.2, 0.48, 0.96, 1], "pants": [0.18, 0.2, 0.34, 1], "cap": [0.98, 0.8, 0.2, 1]},
    "Runner_Red": {"shirt": [0.93, 0.28, 0.24, 1], "pants": [0.95, 0.93, 0.88, 1], "cap": [0.15, 0.15, 0.18, 1]},
    "Runner_Green": {"shirt": [0.3, 0.78, 0.38, 1], "pants": [0.42, 0.28, 0.18, 1], "cap": [0.95, 0.5, 0.15, 1]},
}
PART_COLOUR = {"Torso": "shirt", "LeftArm": "shirt", "RightArm": "shirt", "LeftLeg": "pants", "RightLeg": "pants",
               "LeftShin": "pants", "RightShin": "pants"}


def head(look):
    # A cap with a brim shows which way the runner faces.
    return [shape("Cap", [0, 0.37, 0], [0.43, 0.12, 0.43], "Box", look["cap"]),
            shape("EyeL", [-0.08, 0.22, 0.19], [0.06, 0.08, 0.03], "Box", [0.1, 0.1, 0.14, 1], lit=False),
            shape("EyeR", [0.08, 0.22, 0.19], [0.06, 0.08, 0.03], "Box", [0.1, 0.1, 0.14, 1], lit=False),
            shape("Brim", [0, 0.33, 0.26], [0.36, 0.04, 0.2], "Box", look["cap"])]


def model(name, look):
    colours = {part: look[key] for part, key in PART_COLOUR.items()}
    # The runner shows the mesh of its current model only.
    mesh = dressed_rig(1.2, colours, SKIN, {"Head": head(look)}, active=False)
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


for name, look in LOOKS.items():
    write_json(os.path.join(HERE, name + ".json"), model(name, look))
