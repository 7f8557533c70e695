#!/usr/bin/env python3
"""Writes the star of the win photo and the photo spot as object templates next to this file,
and the star's animation controller and clips under content/anim: the humanoid rig in a gold
stage jacket with sunglasses, a microphone and a gold star over its head, dancing until the
runner arrives and then striking its pose. Run it after changing the look or the moves."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..")
ANIM = os.path.join(CONTENT, "anim")
sys.dont_write_bytecode = True  # no cache folder among the content
sys.path.insert(0, CONTENT)
from content_kit import dressed_rig, shape, write_json  # noqa: E402

SKIN = [0.93, 0.72, 0.56, 1]
GOLD = [1.0, 0.78, 0.12, 1]
LOOK = {"Torso": [1.0, 0.74, 0.1, 1], "LeftArm": [1.0, 0.74, 0.1, 1], "RightArm": [1.0, 0.74, 0.1, 1],
        "LeftForearm": [1.0, 0.74, 0.1, 1], "RightForearm": [1.0, 0.74, 0.1, 1],
        "LeftLeg": [0.98, 0.97, 0.99, 1], "RightLeg": [0.98, 0.97, 0.99, 1],
        "LeftShin": [0.98, 0.97, 0.99, 1], "RightShin": [0.98, 0.97, 0.99, 1]}


def star(name, pos, size, colour, facing=0):
    """A five-pointed star on the x-y plane, turned by `facing` degrees of yaw: a round core
    and five rays that narrow in steps to their points."""
    core = shape("Core", [0, 0, 0], [0.62, 0.62, 0.14], "Sphere", colour, lit=False)
    steps = [(0.36, 0.30, 0.2), (0.52, 0.2, 0.16), (0.66, 0.1, 0.12)]  # (distance, width, length)
    points = []
    for i in range(5):
        rays = [shape("Step%d" % k, [0, d, 0], [w, l, 0.12], "Box", colour, lit=False)
                for k, (d, w, l) in enumerate(steps)]
        points.append({"name": "Point%d" % i, "transform": {"rotation": [0, 0, i * 72]}, "children": rays})
    return {"name": name, "transform": {"position": pos, "rotation": [0, facing, 0], "scale": [size, size, size]},
            "children": [core] + points}


def accessories():
    return {
        # Big purple hair, dark glasses, a smile, and the gold star above.
        "Head": [
            shape("Hair", [0, 0.33, -0.03], [0.5, 0.3, 0.48], "Sphere", [0.55, 0.2, 0.75, 1]),
            shape("Glasses", [0, 0.23, 0.19], [0.34, 0.09, 0.04], "Box", [0.05, 0.05, 0.08, 1], lit=False),
            shape("Smile", [0, 0.1, 0.19], [0.12, 0.03, 0.02], "Box", [0.75, 0.15, 0.2, 1], lit=False),
            star("Star", [0, 0.78, 0], 0.42, GOLD),
        ],
        "Torso": [
            star("Badge", [0, 0.36, 0.15], 0.22, [1, 1, 1, 1]),
            shape("Belt", [0, 0.02, 0], [0.48, 0.07, 0.3], "Box", [0.15, 0.1, 0.2, 1]),
        ],
        "RightHand": [
            shape("MicHandle", [0, -0.02, 0.08], [0.05, 0.08, 0.05], "Cylinder", [0.15, 0.15, 0.18, 1],
                  rot=[90, 0, 0]),
            shape("MicHead", [0, -0.02, 0.2], [0.1, 0.1, 0.1], "Sphere", [0.75, 0.75, 0.8, 1]),
        ],
    }


def star_model():
    mesh = dressed_rig(1.25, LOOK, SKIN, accessories())
    return {"name": "StarAi",
            "components": [{"type": "Animator", "controller": "Star"}, {"type": "StarAi"},
                           {"type": "BlobShadow"}],
            "children": [mesh]}


def photo_spot():
    """The end of a course: the red carpet with star lamps, the runner's photo point beside the
    star, the point the camera target goes to (in front, looking back) and the confetti."""
    confetti = []
    colours = [[1, 0.3, 0.35, 1], [0.3, 0.7, 1, 1], [1, 0.85, 0.2, 1], [0.5, 1, 0.5, 1], [0.9, 0.5, 1, 1]]
    for i in range(10):
        x = -3.2 + i * 0.7
        confetti.append(shape("Confetti%d" % i, [round(x, 2), 2.0 + (i % 3) * 0.6, round(0.5 * ((i * 7) % 3 - 1), 2)],
                              [0.14, 0.14, 0.03], "Box", colours[i % 5], rot=[0, i * 37 % 90, i * 53 % 90],
                              lit=False))
    lamps = []
    for side, x in (("LampL", -3.6), ("LampR", 2.6)):
        lamps.append({"name": side, "transform": {"position": [x, 0, -0.6]}, "children": [
            shape("Post", [0, 0.9, 0], [0.12, 0.9, 0.12], "Cylinder", [0.2, 0.18, 0.25, 1]),
            star("Star", [0, 2.05, 0], 0.5, GOLD),
        ]})
    return {
        "name": "PhotoSpot",
        "children": [
            shape("Carpet", [-0.8, 0.02, 0], [3.4, 1, 2.4], "Plane", [0.78, 0.1, 0.16, 1]),
            *lamps,
            {"name": "PlayerCapturePoint", "transform": {"position": [0, 0, 0]}},
            {"name": "EndCameraPoint", "transform": {"position": [-0.8, 6.6, 5.6], "rotation": [44, 180, 0]}},
            {"name": "EndEffect", "active": False, "children": confetti},
            {"name": "Star", "template": "Others/StarAi", "transform": {"position": [-1.6, 0, 0]}},
        ],
    }


def key(t, v):
    return [t, v]


def clip(length, loop, curves):
    return {"length": length, "loop": loop, "curves": curves}


def curve(bone, prop, keys, smooth=True):
    c = {"bone": bone, "property": prop, "keys": keys}
    if smooth:
        c["interp"] = "smooth"
    return c


def dance():
    """Disco: the right arm points up and down, the hips sway, the knees bounce."""
    return clip(1.0, True, [
        curve("Torso", "position", [key(0, [0, 0.72, 0]), key(0.25, [0.03, 0.67, 0]), key(0.5, [0, 0.72, 0]),
                                    key(0.75, [-0.03, 0.67, 0]), key(1, [0, 0.72, 0])]),
        curve("Torso", "rotation", [key(0, [0, -15, 0]), key(0.5, [0, 15, 0]), key(1, [0, -15, 0])]),
        curve("Head", "rotation", [key(0, [0, 0, 8]), key(0.5, [0, 0, -8]), key(1, [0, 0, 8])]),
        curve("RightArm", "rotation", [key(0, [0, 0, 160]), key(0.5, [0, 0, 40]), key(1, [0, 0, 160])]),
        curve("RightForearm", "rotation", [key(0, [0, 0, 10]), key(0.5, [0, 0, 60]), key(1, [0, 0, 10])]),
        curve("LeftArm", "rotation", [key(0, [0, 0, -40]), key(1, [0, 0, -40])]),
        curve("LeftForearm", "rotation", [key(0, [0, 0, 110]), key(1, [0, 0, 110])]),
        curve("LeftLeg", "rotation", [key(0, [-20, 0, 0]), key(0.25, [-5, 0, -8]), key(0.5, [-20, 0, 0]),
                                      key(0.75, [-5, 0, -8]), key(1, [-20, 0, 0])]),
        curve("LeftShin", "rotation", [key(0, [30, 0, 0]), key(0.25, [10, 0, 0]), key(0.5, [30, 0, 0]),
                                       key(0.75, [10, 0, 0]), key(1, [30, 0, 0])]),
        curve("RightLeg", "rotation", [key(0, [-5, 0, 8]), key(0.25, [-20, 0, 0]), key(0.5, [-5, 0, 8]),
                                       key(0.75, [-20, 0, 0]), key(1, [-5, 0, 8])]),
        curve("RightShin", "rotation", [key(0, [10, 0, 0]), key(0.25, [30, 0, 0]), key(0.5, [10, 0, 0]),
                                        key(0.75, [30, 0, 0]), key(1, [10, 0, 0])]),
    ])


def pose():
    """The photo pose: microphone held high, the other hand on the hip, head tilted."""
    hold = lambda bone, v: curve(bone, "rotation", [key(0, v), key(1, v)], smooth=False)
    return clip(1.0, False, [
        hold("Torso", [0, -12, -4]),
        curve("Head", "rotation", [key(0, [0, 10, -6]), key(0.5, [0, 10, -10]), key(1, [0, 10, -6])]),
        hold("RightArm", [-15, 0, 145]),
        hold("RightForearm", [0, 0, 35]),
        hold("LeftArm", [0, 0, -45]),
        hold("LeftForearm", [0, 0, 115]),
        hold("LeftLeg", [0, 0, -6]),
        hold("RightLeg", [-10, 0, 4]),
        hold("RightShin", [15, 0, 0]),
    ])


def controller():
    return {
        "parameters": [{"name": "Dance", "type": "trigger"}, {"name": "Capture", "type": "trigger"}],
        "layers": [{
            "name": "Base",
            "defaultState": "Idle",
            "states": [
                {"name": "Idle", "clip": "Humanoid/Idle"},
                {"name": "Dance", "clip": "Star/Dance"},
                {"name": "Capture", "clip": "Star/Pose"},
            ],
            "anyState": [
                {"to": "Dance", "conditions": [{"parameter": "Dance", "mode": "if"}], "duration": 0.2},
                {"to": "Capture", "conditions": [{"parameter": "Capture", "mode": "if"}], "duration": 0.15},
            ],
        }],
    }


write_json(os.path.join(HERE, "StarAi.json"), star_model())
write_json(os.path.join(HERE, "PhotoSpot.json"), photo_spot())
write_json(os.path.join(ANIM, "Star.controller.json"), controller())
write_json(os.path.join(ANIM, "Star", "Dance.clip.json"), dance())
write_json(os.path.join(ANIM, "Star", "Pose.clip.json"), pose())
