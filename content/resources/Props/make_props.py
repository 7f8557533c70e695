#!/usr/bin/env python3
"""Writes the course props that levels place by template, next to this file:

  JumpPad        a Normal pad 4 wide; it lands the runner on its EndPoint, 12 ahead, one road on
  JumpPad_Hard   a cracked pad 3 wide that throws the runner 11 ahead, just short of a 12 landing,
                 and down into the drop; a drop at least 11 wide keeps the following camera out
                 of the road behind
  FlyTool        a drone on a route: the runner grabs it, rides 20 ahead, and it flies off
  Pickup_Shield  5 s of shield bubble
  Pickup_Glider  2 s of glide at height 3 that ends one road on
  Pickup_Glider_Short  the same glide without changing the road
  Pickup_Shirt   6 s in another runner's outfit

Every prop's root sits on the ground at the place where it is put; the ride of a fly tool
and the landing of a pad are relative to it. Keep more than the runner's width (0.9) between
two pads side by side, so that it never meets both at once. Run it after changing a prop."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the content
sys.path.insert(0, os.path.join(HERE, "..", ".."))
from content_kit import obj, renderer, write_json  # noqa: E402


def mesh(kind, colour, lit=True, **extra):
    return {**renderer(kind, colour, lit), **extra}


def trigger_box(size, centre):
    return {"type": "BoxCollider", "size": size, "isTrigger": True, "center": centre}


def chevrons(colour, count=2):
    """Arrows painted on a pad, pointing along the course."""
    out = []
    for i in range(count):
        z = -0.25 + 0.45 * i
        out.append(obj("ChevronL%d" % i, [-0.42, 0.075, z], [0.95, 0.02, 0.16], [0, 40, 0],
                       [mesh("Box", colour, lit=False)]))
        out.append(obj("ChevronR%d" % i, [0.42, 0.075, z], [0.95, 0.02, 0.16], [0, -40, 0],
                       [mesh("Box", colour, lit=False)]))
    return out


def jump_pad():
    name = "JumpPad"
    return obj(name, components=[
        trigger_box([4, 1.6, 1.2], [0, 0.8, 0]),
        {"type": "JumpStartTriggle", "jumpType": "Normal", "m_JumpMaxDistance": 12,
         "m_kJumpEndPoint": "#/%s/EndPoint" % name, "m_iJumpHeight": 4},
    ], children=[
        obj("Plate", [0, 0.06, 0], [4, 0.12, 1.4], components=[mesh("Box", [0.98, 0.78, 0.18, 1])]),
        obj("Spring", [0, 0.16, 0], [3.4, 0.06, 1.0], components=[mesh("Box", [0.35, 0.85, 0.95, 1])]),
        *chevrons([1, 1, 1, 1]),
        # Where the runner lands: a ring on the next road.
        obj("EndPoint", [0, 0, 12], children=[
            obj("Ring", [0, 0.02, 0], [2.6, 0.01, 2.6], components=[mesh("Cylinder", [0.98, 0.78, 0.18, 0.9], lit=False)]),
            obj("Inner", [0, 0.025, 0], [1.9, 0.01, 1.9], components=[mesh("Cylinder", [0.45, 0.72, 0.38, 1], lit=False)]),
        ]),
    ])


def jump_pad_hard():
    name = "JumpPad_Hard"
    stripes = [obj("Stripe%d" % i, [-1 + i, 0.125, 0], [0.3, 0.02, 1.45], [0, 35, 0],
                   [mesh("Box", [0.15, 0.12, 0.1, 1], lit=False)]) for i in range(3)]
    return obj(name, components=[
        trigger_box([3, 1.6, 1.2], [0, 0.8, 0]),
        # Just too weak for the gap, then the drop. Only the end point's height counts.
        {"type": "JumpStartTriggle", "jumpType": "Hard", "m_JumpMaxDistance": 11,
         "m_kJumpEndPoint": "#/%s/EndPoint" % name, "m_iJumpHeight": 3},
    ], children=[
        obj("Plate", [0, 0.06, 0], [3, 0.12, 1.4], components=[mesh("Box", [0.85, 0.2, 0.16, 1])]),
        *stripes,
        obj("Crack", [0.2, 0.13, 0.1], [1.8, 0.02, 0.08], [0, -20, 0], components=[mesh("Box", [0.1, 0.08, 0.06, 1], lit=False)]),
        obj("EndPoint", [0, 0, 11]),
    ])


def fly_tool():
    """The route stays put; its Tool (the carrier) slides from local z 0 to the grip's
    moveZ with the runner hanging 0.8 below it."""
    orange = [1, 0.55, 0.15, 1]
    grey = [0.3, 0.32, 0.36, 1]
    body = obj("Body", children=[
        obj("Frame", [0, 2.1, 0], [1.7, 0.35, 1.0], components=[mesh("Box", orange)]),
        obj("Eye", [0, 2.1, 0.51], [0.5, 0.16, 0.02], components=[mesh("Box", [0.15, 0.9, 1, 1], lit=False)]),
        obj("ArmL", [-0.95, 2.3, 0], [0.7, 0.08, 0.12], components=[mesh("Box", grey)]),
        obj("ArmR", [0.95, 2.3, 0], [0.7, 0.08, 0.12], components=[mesh("Box", grey)]),
        obj("RotorL", [-1.3, 2.38, 0], children=[
            obj("Disc", scale=[1.2, 0.015, 1.2], components=[mesh("Cylinder", [0.85, 0.9, 0.95, 0.45], lit=False)]),
            obj("Blade", scale=[1.15, 0.03, 0.12], components=[mesh("Box", grey)])]),
        obj("RotorR", [1.3, 2.38, 0], children=[
            obj("Disc", scale=[1.2, 0.015, 1.2], components=[mesh("Cylinder", [0.85, 0.9, 0.95, 0.45], lit=False)]),
            obj("Blade", scale=[1.15, 0.03, 0.12], components=[mesh("Box", grey)])]),
        obj("RopeL", [-0.45, 1.78, 0], [0.04, 0.3, 0.04], components=[mesh("Cylinder", grey)]),
        obj("RopeR", [0.45, 1.78, 0], [0.04, 0.3, 0.04], components=[mesh("Cylinder", grey)]),
        # The runner's hands close round it.
        obj("Bar", [0, 1.5, 0], [0.09, 0.55, 0.09], [0, 0, 90], components=[mesh("Cylinder", [0.95, 0.95, 0.95, 1])]),
    ])
    grip = obj("Grip", [0, -2.0, 0], components=[
        trigger_box([12, 2, 1.2], [0, 0, 0]),
        {"type": "FlyToolTriggle", "moveZ": 20},
    ])
    tool = obj("Tool", [0, 3, 0], components=[
        {"type": "Animator", "controller": "FlyTool", "enabled": False},
    ], children=[body, grip])
    return obj("FlyTool", children=[tool])


def pickup(name, item, seconds, icon, glow, height=0, roads=0):
    """The root holds the sparkle; its Item is the part hidden once the pickup is taken."""
    trigger = {"type": "ItemTriggle", "m_effect": "#/%s/Sparkle" % name, "m_ItemType": item,
               "m_DurTime": seconds}
    if height:
        trigger["m_Height"] = height
    if roads:
        trigger["m_RoadId"] = roads
    return obj(name, children=[
        obj("Item", components=[{"type": "Animator", "controller": "Pickup"}], children=[
            obj("Icon", [0, 1.1, 0], children=icon),
            obj("Halo", [0, 0.02, 0], [1.8, 0.01, 1.8], components=[mesh("Cylinder", glow, lit=False)]),
            obj("Trigger", components=[trigger_box([2.2, 2, 2.2], [0, 1, 0]), trigger]),
        ]),
        obj("Sparkle", [0, 1.1, 0], active=False, components=[{
            "type": "ParticleEffect", "looping": False, "duration": 0.3, "burstCount": 24, "rateOverTime": 0,
            "startLifetime": 0.6, "startSpeed": 5, "startSize": 0.22, "endSize": 0.02,
            "startColor": [glow[0], glow[1], glow[2], 1], "endColor": [1, 1, 1, 0],
            "direction": [0, 1, 0], "spreadAngle": 180, "gravity": 4, "simulateInWorld": True}]),
    ])


def shield_icon():
    return [obj("Bubble", scale=[1.2, 1.2, 1.2], components=[mesh("Sphere", [0.45, 0.85, 1, 0.45], lit=False)]),
            obj("Crest", scale=[0.5, 0.6, 0.12], components=[mesh("Box", [1, 1, 1, 1])]),
            obj("Cross", [0, 0.05, 0.07], [0.12, 0.4, 0.02], components=[mesh("Box", [0.2, 0.5, 0.95, 1], lit=False)])]


def glider_icon():
    return [obj("Wing", scale=[1.5, 0.06, 0.45], components=[mesh("Box", [1, 0.55, 0.15, 1])]),
            obj("Tip", [0, 0.01, 0.2], [1.5, 0.05, 0.08], components=[mesh("Box", [1, 0.85, 0.3, 1])]),
            obj("Strut", [0, -0.2, 0], [0.06, 0.35, 0.06], components=[mesh("Box", [0.3, 0.3, 0.3, 1])])]


def shirt_icon():
    red, white = [0.93, 0.28, 0.24, 1], [0.97, 0.95, 0.9, 1]
    return [obj("Front", scale=[0.6, 0.75, 0.18], components=[mesh("Box", red)]),
            obj("SleeveL", [-0.42, 0.22, 0], [0.32, 0.26, 0.16], [0, 0, 30], components=[mesh("Box", red)]),
            obj("SleeveR", [0.42, 0.22, 0], [0.32, 0.26, 0.16], [0, 0, -30], components=[mesh("Box", red)]),
            obj("Stripe", [0, 0, 0.095], [0.6, 0.14, 0.02], components=[mesh("Box", white, lit=False)]),
            obj("Collar", [0, 0.36, 0.06], [0.24, 0.06, 0.1], components=[mesh("Box", white)])]


PROPS = {
    "JumpPad": jump_pad(),
    "JumpPad_Hard": jump_pad_hard(),
    "FlyTool": fly_tool(),
    "Pickup_Shield": pickup("Pickup_Shield", "SHIELD", 5, shield_icon(), [0.45, 0.85, 1, 0.8]),
    "Pickup_Glider": pickup("Pickup_Glider", "GLIDER", 2, glider_icon(), [1, 0.6, 0.2, 0.8], height=3, roads=1),
    "Pickup_Glider_Short": pickup("Pickup_Glider_Short", "GLIDER", 1.5, glider_icon(), [1, 0.6, 0.2, 0.8], height=3),
    "Pickup_Shirt": pickup("Pickup_Shirt", "SHIRT", 6, shirt_icon(), [0.95, 0.4, 0.7, 0.8]),
}

for name, doc in PROPS.items():
    write_json(os.path.join(HERE, name + ".json"), doc)
