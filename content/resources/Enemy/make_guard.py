#!/usr/bin/env python3
"""Writes the guard: its object template (Guard.json, the humanoid rig in a guard's uniform
and helmet, its navigation agent, grab volume and the two markers over its head), its
clips under anim/Guard/ and its animation controller anim/Guard.controller.json.
Run it after changing the guard."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "..")
CLIPS = os.path.join(CONTENT, "anim", "Guard")
sys.dont_write_bytecode = True  # no cache folder among the content
sys.path.insert(0, CONTENT)
from content_kit import curve, dressed_rig, humanoid_clip, replace, shape, write_json  # noqa: E402

SKIN = [0.93, 0.74, 0.6, 1]
UNIFORM = [0.13, 0.13, 0.16, 1]
TROUSERS = [0.08, 0.08, 0.1, 1]
HELMET = [0.96, 0.36, 0.08, 1]
VISOR = [0.05, 0.05, 0.07, 1]
STRIPE = [0.86, 0.95, 0.2, 1]
GLOVE = [0.95, 0.95, 0.95, 1]
PART_COLOUR = {"Torso": UNIFORM, "LeftArm": UNIFORM, "RightArm": UNIFORM, "LeftForearm": UNIFORM,
               "RightForearm": UNIFORM, "LeftLeg": TROUSERS, "RightLeg": TROUSERS, "LeftShin": TROUSERS,
               "RightShin": TROUSERS, "LeftHand": GLOVE, "RightHand": GLOVE}
ACCESSORIES = {
    # The helmet and its dark visor tell a guard from the runner at a glance.
    "Head": [
        shape("Helmet", [0, 0.3, -0.01], [0.47, 0.3, 0.49], "Sphere", HELMET),
        shape("HelmetRim", [0, 0.22, 0], [0.5, 0.05, 0.52], "Box", HELMET),
        shape("Visor", [0, 0.2, 0.2], [0.36, 0.1, 0.06], "Box", VISOR, lit=False),
    ],
    "Torso": [
        shape("Stripe", [0, 0.36, 0.145], [0.47, 0.07, 0.02], "Box", STRIPE, lit=False),
        shape("StripeBack", [0, 0.36, -0.145], [0.47, 0.07, 0.02], "Box", STRIPE, lit=False),
        shape("Belt", [0, 0.02, 0], [0.48, 0.06, 0.3], "Box", [0.3, 0.22, 0.12, 1]),
        shape("Badge", [0.12, 0.46, 0.15], [0.07, 0.07, 0.02], "Box", [0.95, 0.8, 0.25, 1], lit=False),
    ],
}


def exclamation(colour):
    return [shape("Bar", [0, 0.16, 0], [0.13, 0.34, 0.13], "Box", colour, lit=False),
            shape("Dot", [0, -0.11, 0], [0.13, 0.11, 0.13], "Box", colour, lit=False)]


def question(colour):
    return [shape("Top", [0, 0.29, 0], [0.28, 0.08, 0.1], "Box", colour, lit=False),
            shape("Right", [0.12, 0.2, 0], [0.08, 0.2, 0.1], "Box", colour, lit=False),
            shape("Middle", [0.04, 0.1, 0], [0.2, 0.08, 0.1], "Box", colour, lit=False),
            shape("Stem", [0, 0.02, 0], [0.08, 0.12, 0.1], "Box", colour, lit=False),
            shape("Dot", [0, -0.11, 0], [0.09, 0.08, 0.1], "Box", colour, lit=False)]


def guard():
    mesh = dressed_rig(1.15, PART_COLOUR, SKIN, ACCESSORIES)
    return {
        "name": "Guard",
        "components": [
            {"type": "NavMeshAgent", "speed": 3, "acceleration": 16, "angularSpeed": 540, "stoppingDistance": 0.3,
             "radius": 0.4, "height": 1.9},
            {"type": "BlobShadow", "radius": 0.5, "opacity": 0.45},
            {"type": "EnemyAi", "m_kFlyTriggle": "#/Guard/Grab"},
        ],
        "children": [
            {"name": "Model", "components": [{"type": "Animator", "controller": "Guard"},
                                             {"type": "EnemyAnimationEvent"}],
             "children": [mesh]},
            {"name": "Grab", "active": False,
             "components": [{"type": "SphereCollider", "center": [0, 1, 0.35], "radius": 0.45, "isTrigger": True}]},
            {"name": "ChaseFlag", "active": False, "transform": {"position": [0, 2.8, 0], "scale": [1.5, 1.5, 1.5]},
             "children": exclamation([1, 0.16, 0.1, 1])},
            {"name": "ChaseFlag_1", "active": False, "transform": {"position": [0, 2.8, 0], "scale": [1.5, 1.5, 1.5]},
             "children": question([0.35, 0.8, 1, 1])},
        ],
    }


def run():
    # A guard runs with both arms reaching for the runner.
    clip = humanoid_clip("Run")
    replace(clip, curve("LeftArm", "rotation", [[0, [-75, 0, -8]], [0.3, [-65, 0, -8]], [0.6, [-75, 0, -8]]]))
    replace(clip, curve("RightArm", "rotation", [[0, [-65, 0, 8]], [0.3, [-75, 0, 8]], [0.6, [-65, 0, 8]]]))
    replace(clip, curve("LeftForearm", "rotation", [[0, [-15, 0, 0]], [0.6, [-15, 0, 0]]], "linear"))
    replace(clip, curve("RightForearm", "rotation", [[0, [-15, 0, 0]], [0.6, [-15, 0, 0]]], "linear"))
    return clip


def attack():
    # 0.6 s crouched wind-up with the arms drawn back, then the dive with the arms thrown
    # forward, held while the guard flies.
    legs = [[0, [0, 0, 0]], [0.5, [-50, 0, 0]], [0.6, [-55, 0, 0]], [0.7, [20, 0, 0]], [1.2, [20, 0, 0]]]
    shins = [[0, [0, 0, 0]], [0.5, [80, 0, 0]], [0.6, [85, 0, 0]], [0.7, [10, 0, 0]], [1.2, [10, 0, 0]]]
    return {"length": 1.2, "loop": False, "curves": [
        curve("Torso", "position", [[0, [0, 0.72, 0]], [0.5, [0, 0.5, 0]], [0.6, [0, 0.48, 0]], [0.7, [0, 0.72, 0]],
                                    [1.2, [0, 0.72, 0]]]),
        curve("Torso", "rotation", [[0, [0, 0, 0]], [0.5, [35, 0, 0]], [0.6, [38, 0, 0]], [0.7, [70, 0, 0]],
                                    [1.2, [70, 0, 0]]]),
        curve("Head", "rotation", [[0, [0, 0, 0]], [0.6, [-30, 0, 0]], [0.7, [-55, 0, 0]], [1.2, [-55, 0, 0]]]),
        curve("LeftArm", "rotation", [[0, [0, 0, -10]], [0.5, [50, 0, -25]], [0.6, [55, 0, -25]],
                                      [0.7, [-170, 0, -15]], [1.2, [-170, 0, -15]]]),
        curve("RightArm", "rotation", [[0, [0, 0, 10]], [0.5, [50, 0, 25]], [0.6, [55, 0, 25]],
                                       [0.7, [-170, 0, 15]], [1.2, [-170, 0, 15]]]),
        curve("LeftLeg", "rotation", legs), curve("RightLeg", "rotation", legs),
        curve("LeftShin", "rotation", shins), curve("RightShin", "rotation", shins),
    ]}


def recover():
    # Landed on its front, it pushes itself up; the end of the clip ends the attack.
    return {"length": 0.8, "loop": False, "curves": [
        curve("Torso", "position", [[0, [0, 0.35, 0]], [0.4, [0, 0.5, 0]], [0.8, [0, 0.72, 0]]]),
        curve("Torso", "rotation", [[0, [75, 0, 0]], [0.4, [40, 0, 0]], [0.8, [0, 0, 0]]]),
        curve("Head", "rotation", [[0, [-50, 0, 0]], [0.8, [0, 0, 0]]]),
        curve("LeftArm", "rotation", [[0, [-160, 0, -15]], [0.3, [-60, 0, -15]], [0.8, [0, 0, -8]]]),
        curve("RightArm", "rotation", [[0, [-160, 0, 15]], [0.3, [-60, 0, 15]], [0.8, [0, 0, 8]]]),
        curve("LeftLeg", "rotation", [[0, [30, 0, 0]], [0.4, [-60, 0, 0]], [0.8, [0, 0, 0]]]),
        curve("RightLeg", "rotation", [[0, [30, 0, 0]], [0.4, [-20, 0, 0]], [0.8, [0, 0, 0]]]),
        curve("LeftShin", "rotation", [[0, [10, 0, 0]], [0.4, [90, 0, 0]], [0.8, [0, 0, 0]]]),
        curve("RightShin", "rotation", [[0, [10, 0, 0]], [0.4, [40, 0, 0]], [0.8, [0, 0, 0]]]),
    ], "events": [{"time": 0.8, "function": "OnAttackEndEvent"}]}


def cond(parameter, mode, threshold=None):
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def controller():
    walk = lambda d=0.15: {"to": "Walk", "duration": d, "conditions": [cond("Move", "if"), cond("Speed", "less", 0.5)]}
    running = lambda d=0.15: {"to": "Run", "duration": d, "conditions": [cond("Move", "if"), cond("Speed", "greater", 0.5)]}
    idle = {"to": "Idle", "duration": 0.2, "conditions": [cond("Idle", "if"), cond("Move", "ifNot")]}
    return {
        "parameters": [
            {"name": "Idle", "type": "bool"}, {"name": "Move", "type": "bool"},
            {"name": "Speed", "type": "float", "default": 0},
            {"name": "Attack", "type": "trigger"}, {"name": "AttackEnd", "type": "trigger"},
        ],
        "layers": [{
            "name": "Base", "defaultState": "Idle",
            "anyState": [{"to": "Attack", "duration": 0.1, "conditions": [cond("Attack", "if")]}],
            "states": [
                {"name": "Idle", "clip": "Humanoid/Idle", "transitions": [walk(), running()]},
                {"name": "Walk", "clip": "Humanoid/Walk", "transitions": [running(), idle]},
                {"name": "Run", "clip": "Guard/Run", "transitions": [walk(), idle]},
                {"name": "Attack", "clip": "Guard/Attack",
                 "transitions": [{"to": "AttackEnd", "duration": 0.05, "conditions": [cond("AttackEnd", "if")]}]},
                {"name": "AttackEnd", "clip": "Guard/Recover",
                 "transitions": [dict(running(0.2), exitTime=1), dict(walk(0.2), exitTime=1),
                                 {"to": "Idle", "duration": 0.2, "exitTime": 1}]},
            ],
        }],
    }


write_json(os.path.join(HERE, "Guard.json"), guard())
os.makedirs(CLIPS, exist_ok=True)
write_json(os.path.join(CLIPS, "Run.clip.json"), run())
write_json(os.path.join(CLIPS, "Attack.clip.json"), attack())
write_json(os.path.join(CLIPS, "Recover.clip.json"), recover())
write_json(os.path.join(CONTENT, "anim", "Guard.controller.json"), controller())
