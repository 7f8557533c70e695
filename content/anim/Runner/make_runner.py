#!/usr/bin/env python3
"""Writes the runner's clips next to this file. Most start from the humanoid clips and add
the events the game listens for; the rest are posed here. Run it after changing a pose."""
import copy
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the content
sys.path.insert(0, os.path.join(HERE, "..", ".."))
from content_kit import curve, humanoid_clip as load, replace  # noqa: E402


def write(name, clip):
    # The runner's clips keep the layout they were first written in: every key on its own lines.
    with open(os.path.join(HERE, name + ".clip.json"), "w") as f:
        json.dump(clip, f, indent=1)
        f.write("\n")


def hold(bone, value, length, prop="rotation"):
    return curve(bone, prop, [[0, value], [length, value]], "linear")


def feet(clip, left, right):
    clip["events"] = [{"time": left, "function": "OnShowLeftFootEffect"},
                      {"time": right, "function": "OnShowRightFootEffect"}]
    return clip


def offset(clip, bone, prop, delta):
    """Adds `delta` to every key of one curve (a lean, a spread of the arms)."""
    for c in clip["curves"]:
        if c["bone"] == bone and c["property"] == prop:
            for k in c["keys"]:
                k[1] = [round(a + b, 3) for a, b in zip(k[1], delta)]


run = load("Run")
write("Run", feet(copy.deepcopy(run), 0.25, 0.55))

# Slipping on oil: leaning back, arms thrown out for balance.
slow = copy.deepcopy(run)
offset(slow, "Torso", "rotation", [-18, 0, 0])
replace(slow, curve("LeftArm", "rotation", [[0, [-20, 0, -70]], [0.3, [10, 0, -55]], [0.6, [-20, 0, -70]]]))
replace(slow, curve("RightArm", "rotation", [[0, [10, 0, 55]], [0.3, [-20, 0, 70]], [0.6, [10, 0, 55]]]))
replace(slow, curve("Head", "rotation", [[0, [-5, 0, -8]], [0.3, [-5, 0, 8]], [0.6, [-5, 0, -8]]]))
write("SlowRun", feet(slow, 0.25, 0.55))

# Shielded: a charge with both arms held out in front.
shield = copy.deepcopy(run)
offset(shield, "Torso", "rotation", [8, 0, 0])
replace(shield, curve("LeftArm", "rotation", [[0, [-80, 0, -12]], [0.3, [-72, 0, -12]], [0.6, [-80, 0, -12]]]))
replace(shield, curve("RightArm", "rotation", [[0, [-72, 0, 12]], [0.3, [-80, 0, 12]], [0.6, [-72, 0, 12]]]))
replace(shield, hold("LeftForearm", [-30, 0, 0], 0.6))
replace(shield, hold("RightForearm", [-30, 0, 0], 0.6))
write("ShieldRun", feet(shield, 0.25, 0.55))

# Level start: a hop and a wave to the camera, then back to idle.
write("GameStart", {
    "length": 1.6, "loop": False,
    "curves": [
        curve("Torso", "position", [[0, [0, 0.72, 0]], [0.2, [0, 0.64, 0]], [0.4, [0, 0.95, 0]],
                                    [0.6, [0, 0.72, 0]], [1.6, [0, 0.72, 0]]]),
        curve("Torso", "rotation", [[0, [0, 0, 0]], [0.6, [0, 0, 0]], [1.0, [0, -12, 4]], [1.6, [0, 0, 0]]]),
        curve("RightArm", "rotation", [[0, [0, 0, 0]], [0.4, [0, 0, 160]], [0.7, [0, 0, 130]], [0.95, [0, 0, 165]],
                                       [1.2, [0, 0, 130]], [1.6, [0, 0, 8]]]),
        curve("RightForearm", "rotation", [[0, [0, 0, 0]], [0.4, [0, 0, 20]], [1.2, [0, 0, 20]], [1.6, [0, 0, 0]]]),
        curve("LeftArm", "rotation", [[0, [0, 0, 0]], [0.4, [0, 0, -150]], [0.6, [0, 0, -20]], [1.6, [0, 0, -6]]]),
        curve("Head", "rotation", [[0, [0, 0, 0]], [0.4, [-10, 0, 0]], [1.0, [0, 0, 10]], [1.6, [0, 0, 0]]]),
        curve("LeftLeg", "rotation", [[0, [0, 0, 0]], [0.2, [-30, 0, 0]], [0.4, [10, 0, 0]], [0.6, [0, 0, 0]]]),
        curve("LeftShin", "rotation", [[0, [0, 0, 0]], [0.2, [60, 0, 0]], [0.4, [30, 0, 0]], [0.6, [0, 0, 0]]]),
        curve("RightLeg", "rotation", [[0, [0, 0, 0]], [0.2, [-30, 0, 0]], [0.4, [10, 0, 0]], [0.6, [0, 0, 0]]]),
        curve("RightShin", "rotation", [[0, [0, 0, 0]], [0.2, [60, 0, 0]], [0.4, [30, 0, 0]], [0.6, [0, 0, 0]]]),
    ],
    "events": [{"time": 1.55, "function": "OnGameStart_End"}],
})

# Knocked down and up again; the input comes back as the runner is back on its feet.
fall = load("Fall")
fall["events"] = [{"time": 1.25, "function": "OnStandUpFinish"}]
write("FallDown", fall)

# A stumble over an obstacle that does not stop the run.
write("Stumble", {
    "length": 0.45, "loop": False,
    "curves": [
        curve("Torso", "rotation", [[0, [14, 0, 0]], [0.15, [35, 0, -6]], [0.3, [0, 0, 6]], [0.45, [14, 0, 0]]]),
        curve("Torso", "position", [[0, [0, 0.74, 0]], [0.15, [0, 0.64, 0]], [0.45, [0, 0.74, 0]]]),
        curve("LeftArm", "rotation", [[0, [20, 0, -10]], [0.15, [-60, 0, -70]], [0.45, [20, 0, -10]]]),
        curve("RightArm", "rotation", [[0, [-20, 0, 10]], [0.15, [-60, 0, 70]], [0.45, [-20, 0, 10]]]),
        curve("LeftLeg", "rotation", [[0, [-20, 0, 0]], [0.15, [10, 0, 0]], [0.45, [-20, 0, 0]]]),
        curve("RightLeg", "rotation", [[0, [10, 0, 0]], [0.15, [-40, 0, 0]], [0.45, [10, 0, 0]]]),
    ],
})

jump = load("Jump")
crouch = {"length": 0.2, "loop": False, "curves": []}
for c in jump["curves"]:
    keys = [k for k in c["keys"] if k[0] <= 0.15]
    keys.append([0.2, keys[-1][1]])
    crouch["curves"].append(curve(c["bone"], c["property"], keys))
write("JumpStart", crouch)

# In the air: tucked, arms up, a slow turn of the body.
write("JumpFly", {
    "length": 0.8, "loop": True,
    "curves": [
        curve("Torso", "position", [[0, [0, 0.78, 0]], [0.4, [0, 0.82, 0]], [0.8, [0, 0.78, 0]]]),
        curve("Torso", "rotation", [[0, [10, 0, -4]], [0.4, [16, 0, 4]], [0.8, [10, 0, -4]]]),
        hold("LeftLeg", [-70, 0, 0], 0.8), hold("LeftShin", [100, 0, 0], 0.8),
        hold("RightLeg", [-55, 0, 0], 0.8), hold("RightShin", [110, 0, 0], 0.8),
        curve("LeftArm", "rotation", [[0, [-140, 0, -20]], [0.4, [-150, 0, -30]], [0.8, [-140, 0, -20]]]),
        curve("RightArm", "rotation", [[0, [-140, 0, 20]], [0.4, [-150, 0, 30]], [0.8, [-140, 0, 20]]]),
    ],
})

write("JumpEnd", {
    "length": 0.4, "loop": False,
    "curves": [
        curve("Torso", "position", [[0, [0, 0.6, 0]], [0.15, [0, 0.55, 0]], [0.4, [0, 0.72, 0]]]),
        curve("Torso", "rotation", [[0, [25, 0, 0]], [0.4, [2, 0, 0]]]),
        curve("LeftLeg", "rotation", [[0, [-45, 0, 0]], [0.4, [0, 0, 0]]]),
        curve("LeftShin", "rotation", [[0, [80, 0, 0]], [0.4, [0, 0, 0]]]),
        curve("RightLeg", "rotation", [[0, [-45, 0, 0]], [0.4, [0, 0, 0]]]),
        curve("RightShin", "rotation", [[0, [80, 0, 0]], [0.4, [0, 0, 0]]]),
        curve("LeftArm", "rotation", [[0, [30, 0, -40]], [0.4, [0, 0, -6]]]),
        curve("RightArm", "rotation", [[0, [30, 0, 40]], [0.4, [0, 0, 6]]]),
    ],
})

# A failed jump: the runner tumbles head first.
write("JumpFail", {
    "length": 1.0, "loop": False,
    "curves": [
        curve("Torso", "rotation", [[0, [10, 0, 0]], [0.5, [120, 0, 10]], [1.0, [170, 0, 20]]]),
        curve("LeftArm", "rotation", [[0, [-140, 0, -20]], [1.0, [-170, 0, -60]]]),
        curve("RightArm", "rotation", [[0, [-140, 0, 20]], [1.0, [-170, 0, 60]]]),
        curve("LeftLeg", "rotation", [[0, [-60, 0, 0]], [1.0, [20, 0, -20]]]),
        curve("RightLeg", "rotation", [[0, [-50, 0, 0]], [1.0, [30, 0, 20]]]),
    ],
})

# Hanging from a fly tool.
write("JumpTools", {
    "length": 1.2, "loop": True,
    "curves": [
        hold("LeftArm", [-175, 0, -10], 1.2), hold("RightArm", [-175, 0, 10], 1.2),
        curve("Torso", "rotation", [[0, [-6, 0, 0]], [0.6, [6, 0, 0]], [1.2, [-6, 0, 0]]]),
        curve("LeftLeg", "rotation", [[0, [-10, 0, 0]], [0.6, [12, 0, 0]], [1.2, [-10, 0, 0]]]),
        curve("RightLeg", "rotation", [[0, [12, 0, 0]], [0.6, [-10, 0, 0]], [1.2, [12, 0, 0]]]),
        hold("LeftShin", [25, 0, 0], 1.2), hold("RightShin", [25, 0, 0], 1.2),
    ],
})

# Gliding: flat out, arms spread as wings.
write("Glide", {
    "length": 1.0, "loop": True,
    "curves": [
        curve("Torso", "rotation", [[0, [60, 0, -6]], [0.5, [62, 0, 6]], [1.0, [60, 0, -6]]]),
        curve("LeftArm", "rotation", [[0, [0, 0, -85]], [0.5, [0, 0, -95]], [1.0, [0, 0, -85]]]),
        curve("RightArm", "rotation", [[0, [0, 0, 95]], [0.5, [0, 0, 85]], [1.0, [0, 0, 95]]]),
        hold("LeftLeg", [25, 0, -6], 1.0), hold("RightLeg", [25, 0, 6], 1.0),
        hold("Head", [-45, 0, 0], 1.0),
    ],
})

capture = load("Pose")
capture["events"] = [{"time": 0.5, "function": "StartCameraCapture"}]
write("Capture", capture)

# Caught: thrown backwards onto the ground, and stays there.
write("Death", {
    "length": 1.0, "loop": False,
    "curves": [
        curve("Torso", "position", [[0, [0, 0.72, 0]], [0.5, [0, 0.35, -0.3]], [1.0, [0, 0.18, -0.55]]]),
        curve("Torso", "rotation", [[0, [0, 0, 0]], [0.5, [-50, 0, 0]], [1.0, [-85, 0, 5]]]),
        curve("LeftArm", "rotation", [[0, [0, 0, 0]], [1.0, [-10, 0, -110]]]),
        curve("RightArm", "rotation", [[0, [0, 0, 0]], [1.0, [-10, 0, 110]]]),
        curve("LeftLeg", "rotation", [[0, [0, 0, 0]], [1.0, [-40, 0, -15]]]),
        curve("RightLeg", "rotation", [[0, [0, 0, 0]], [1.0, [-25, 0, 15]]]),
        curve("Head", "rotation", [[0, [0, 0, 0]], [1.0, [20, 15, 0]]]),
    ],
})


# The controller. Reactions leave only the states in which the runner is on its feet, so
# that a trigger set together with a jump to "Dead" (the last grab) cannot pull it back up.
def t(to, *conds, duration=0.15, exit_time=None):
    tr = {"to": to, "duration": duration, "conditions": [dict(c) for c in conds]}
    if exit_time is not None:
        tr["exitTime"] = exit_time
    return tr


def trig(name):
    return {"parameter": name, "mode": "if"}


def speed_between(lo, hi):
    return [{"parameter": "Speed", "mode": "greater", "threshold": lo},
            {"parameter": "Speed", "mode": "less", "threshold": hi}]


IDLE = {"parameter": "Idle", "mode": "if"}
MOVING = {"parameter": "Idle", "mode": "ifNot"}
REACTIONS = [
    t("Hit", trig("Hit"), duration=0.05),
    t("Stumble", trig("Abset"), duration=0.05),
    t("FallDown", trig("PullDown"), duration=0.1),
    t("JumpStart", trig("JumpStart"), duration=0.05),
    t("JumpTools", trig("JumpTools"), duration=0.1),
    t("Glide", trig("GliverFly"), duration=0.2),
    t("Dance", {"parameter": "Accelet", "mode": "if"}, duration=0.2),
    t("Dance", trig("Dance"), duration=0.2),
]
GAITS = {  # state: the Speed band that selects it
    "Walk": [{"parameter": "Speed", "mode": "less", "threshold": 0.25}],
    "SlowRun": speed_between(0.25, 0.75),
    "Move": speed_between(0.75, 1.25),
    "ShieldRun": [{"parameter": "Speed", "mode": "greater", "threshold": 1.25}],
}


def locomotion(name, clip, speed=1.0):
    trs = list(REACTIONS)
    trs += [t(other, *band) for other, band in GAITS.items() if other != name]
    trs.append(t("Idle", IDLE, duration=0.2))
    return {"name": name, "clip": clip, "speed": speed, "transitions": trs}


def back_to_feet(name, clip):
    return {"name": name, "clip": clip, "transitions": list(REACTIONS[:3]) + [
        t("Move", MOVING, exit_time=1, duration=0.1), t("Idle", IDLE, exit_time=1, duration=0.15)]}


params = [{"name": n, "type": "bool"} for n in ("Idle", "Dead", "Accelet")]
params += [{"name": "Speed", "type": "float", "default": 0}]
params += [{"name": n, "type": "trigger"} for n in (
    "Move", "Hit", "Abset", "PullDown", "JumpStart", "JumpFly", "JumpEnd", "JumpFail", "JumpTools",
    "GliverFly", "GliverFlyEnd", "Capture", "Dance")]
# Names of the shared table that the runner's code never writes; kept so that the table
# and the controller agree.
params += [{"name": n, "type": "bool"} for n in ("Death", "IdleStatue", "Walk")]
params += [{"name": "AbsetType", "type": "int", "default": 0}]
params += [{"name": n, "type": "trigger"} for n in ("Attack", "AttackEnd")]
states = [
    {"name": "Idle", "clip": "Humanoid/Idle", "transitions": list(REACTIONS)},
    locomotion("Move", "Runner/Run"),
    locomotion("Walk", "Humanoid/Walk"),
    locomotion("SlowRun", "Runner/SlowRun", 0.75),
    locomotion("ShieldRun", "Runner/ShieldRun", 1.1),
    {"name": "GameStart", "clip": "Runner/GameStart",
     "transitions": list(REACTIONS) + [t("Idle", exit_time=1, duration=0.2)]},
    back_to_feet("Hit", "Humanoid/Hit"),
    back_to_feet("Stumble", "Runner/Stumble"),
    {"name": "FallDown", "clip": "Runner/FallDown", "transitions": [t("Idle", exit_time=1, duration=0.2)]},
    {"name": "JumpStart", "clip": "Runner/JumpStart", "transitions": [
        t("JumpFly", trig("JumpFly"), duration=0.1), t("JumpTools", trig("JumpTools"), duration=0.1)]},
    {"name": "JumpFly", "clip": "Runner/JumpFly", "transitions": [
        t("JumpEnd", trig("JumpEnd"), duration=0.1), t("JumpFail", trig("JumpFail"), duration=0.1),
        t("JumpTools", trig("JumpTools"), duration=0.1)]},
    {"name": "JumpEnd", "clip": "Runner/JumpEnd", "transitions": list(REACTIONS) + [
        t("Idle", exit_time=1, duration=0.15)]},
    {"name": "JumpFail", "clip": "Runner/JumpFail"},
    {"name": "JumpTools", "clip": "Runner/JumpTools", "transitions": [t("JumpEnd", trig("JumpEnd"), duration=0.1)]},
    {"name": "Glide", "clip": "Runner/Glide", "transitions": [t("JumpEnd", trig("GliverFlyEnd"), duration=0.2)]},
    {"name": "Dance", "clip": "Humanoid/Dance"},
    {"name": "Capture", "clip": "Runner/Capture"},
    {"name": "Dead", "clip": "Runner/Death"},
    {"name": "Death", "clip": "Runner/Death"},
    {"name": "IdleStatue", "clip": "Humanoid/Idle", "speed": 0, "transitions": list(REACTIONS)},
]
controller = {"parameters": params, "layers": [{"name": "Base", "defaultState": "Idle", "states": states}]}
with open(os.path.join(HERE, "..", "Runner.controller.json"), "w") as f:
    json.dump(controller, f, indent=1)
    f.write("\n")
