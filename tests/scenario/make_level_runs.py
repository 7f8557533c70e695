#!/usr/bin/env python3
"""Writes art_level_<n>_run.jsonl for art levels 2 to 5: one finger on the joystick runs a
good player's line through each course at 40 frames per second (--fixed-dt 0.025), around
every crate, log and oil slick and every trap pad, over the hurdles, across the jump pads and
carriers, out of sight of the guards that stand or wander, ahead of the packs, to the finish.

The line is a list of (z, x) points. The finger goes down after the level-start clip and,
every few frames, points from where the runner is towards the next point; the runner is
followed here the way the game moves it (drag value times the run speed, per frame), so
each new drag corrects the last. The drag value is the finger's offset from where it went
down divided by the joystick's radius (110 px)."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PRESS = (360, 300)
RADIUS = 110
RUN_SPEED = 10
DT = 0.025
FIRST_DRAG = 112
EVERY = 4  # frames between drags: the runner needs fresh drags to pick its pace up again

LINES = {
    2: [(0, 0), (14, 0.8), (27, 0.8), (32, -1.2), (40, -1.2), (56, -3.8), (70, -3.8), (78, 0), (102, 0),
        (108, 3.8), (120, 3.8), (130, 0), (140, 0),
        (160, 0), (166, 3.5), (174, 3.5), (177, 2), (189, 2), (193, -2), (201, -2), (205, 2), (213, 2),
        (217, -2.8), (226, -2.8), (240, 1.5), (251, 1.5), (254, -1.5), (262, -1.5), (266, -2.8), (274, -2.8),
        (284, 0), (300, 0)],
    3: [(0, 0), (12, -2), (28, -2), (40, 1), (54, 1), (58, -1), (66, -1), (70, -3.8), (82, -3.8), (88, 1.5),
        (97, 1.5), (104, 0),
        (130, 0), (134, -2.2), (143, -2.2), (147, 1.5), (163, 1.5), (166, -1.5), (172, -1.5), (175, 2.2),
        (181, 2.2), (186, 2),
        (210, 0), (215, -3.8), (222, -3.8), (226, 0), (236, 0), (239.5, 3.2), (246, 3.2), (262, 1.5), (272, 1.5),
        (276, -1.6), (288, -1.6), (292, 0), (330, 0)],
    4: [(0, 0), (8, 1.5), (22, 1.5), (26, -1), (36, -1), (40, -3.4), (50, -3.4), (54, -1.5), (66, -1.5), (69, 1.2),
        (78, 1.2), (96, -1.2), (101.5, -1.2), (103.5, 1.5), (116, 1.5),
        (140, 0), (148, -4), (156, -4), (160, 0), (172, 0), (178, -3.5), (184, -3.5), (201, 0.5), (209, 0.5),
        (212, -0.5), (219, -0.5), (223, -4), (230, -4), (234, 0),
        (258, 0), (262, 1.5), (272, 1.5), (276, -1.5), (286, -1.5), (290, -2.6), (300, -2.6), (303, -2), (314, -2),
        (324, 1.6), (333, 1.6), (337, -1.5), (344, -1.5), (348, 0), (360, 0)],
    5: [(0, 0), (8, -1.5), (20, -1.5), (24, 1.2), (32, 1.2), (35, 3), (45, 3), (50, 1.5), (60, 1.5), (63, -1.5),
        (94, -1.5), (97, 1.2), (103, 1.2), (107, 3), (118, 3), (124, 1),
        (150, 0), (164, 0), (170, -3.9), (177, -3.9), (182, 0), (201, 0), (211, -3.2), (222, -3.2), (226, -3.9),
        (246, -3.9), (252, 0),
        (280, 0), (284, -2), (294, -2), (298, 1.5), (306, 1.5), (310, 2.4), (322, 2.4), (326, 2), (336, 2),
        (346, -1.8), (358, -1.8), (362, 2), (370, 2), (374, -1.8), (382, -1.8), (386, 0), (400, 0)],
}
RUNNER_RADIUS = 0.45
JUMP_FRAMES = 48  # the flight's 1.2 s path
JUMP_LOCK = 20  # 0.5 s standing on the end point
RIDE_FRAMES = 86  # the 1.55 s ride, the 0.15 s wait, the 0.2 s drop and the 0.2 s lock, with the tweens' first steps


def level_parts(n):
    """Jump pads, carriers and guard groups of the level, from its template."""
    with open(os.path.join(HERE, "..", "..", "content", "resources", "GameLv", f"NewGameLv_{n}.json")) as f:
        level = json.load(f)
    kids = {c["name"]: c for c in level["children"]}
    points = {c["name"]: c for c in kids["Course"]["children"]}
    pads, tools, guards = [], [], []
    finish = None
    for name, o in points.items():
        pos = o.get("transform", {}).get("position", [0, 0, 0])
        comps = {c["type"]: c for c in o.get("components", [])}
        if "EndTriggle" in comps:
            finish = pos[2]
        if "JumpStartTriggle" in comps:
            box = comps["BoxCollider"]
            end = points[comps["JumpStartTriggle"]["m_kJumpEndPoint"].rsplit("/", 1)[1]]["transform"]["position"]
            pads.append({"x0": pos[0] - box["size"][0] / 2, "x1": pos[0] + box["size"][0] / 2,
                         "z": pos[2] - box["size"][2] / 2, "z1": pos[2] + box["size"][2] / 2, "to": (end[0], end[2]),
                         "hard": comps["JumpStartTriggle"]["jumpType"] != "Normal"})
        if "Animator" in comps and comps["Animator"].get("controller") == "FlyTool":
            grip = next(c for c in o["children"] if c["name"] == "Grip")
            gc = {c["type"]: c for c in grip["components"]}
            tools.append({"z": pos[2] - gc["BoxCollider"]["size"][2] / 2, "to": (pos[0], gc["FlyToolTriggle"]["moveZ"])})
    for g in kids["EnemyGroups"].get("children", []):
        c = g["components"][0]
        gx, _, gz = g["transform"]["position"]
        members = [(gx + m["transform"]["position"][0], gz + m["transform"]["position"][2])
                   for m in g["children"] if "template" in m]
        guards.append({"name": g["name"], "type": c["m_groupType"], "centre": (gx, gz), "members": members,
                       "notice": c["m_kEnemyChaseDistance"], "radius": c["m_fCircleRadiu"]})
    return pads, tools, guards, finish


def drag_value(dx, dy):
    v = (dx / RADIUS, dy / RADIUS)
    n = math.hypot(*v)
    return (v[0] / n, v[1] / n) if n > 1 else v


def plan(n):
    line = LINES[n]
    pads, tools, guards, finish = level_parts(n)
    events = [{"frame": FIRST_DRAG - 2, "type": "touch", "finger": 0, "phase": "began", "x": PRESS[0],
               "y": PRESS[1]}]
    x, z = 0.0, 0.0
    v = (0.0, 0.0)
    target = 1
    frame = FIRST_DRAG
    k = 0
    held = 0  # frames the runner is in the air or locked and does not run
    last_drag = (0.0, 0.0)
    path = []
    while z < finish + 1:
        if (frame - FIRST_DRAG) % EVERY == 0:
            while target < len(line) - 1 and z >= line[target][0]:
                target += 1
            tz, tx = line[target]
            ax, az = tx - x, tz - z
            d = math.hypot(ax, az)
            dx = round(RADIUS * ax / d) + k % 2  # a pixel of wiggle keeps the finger moving
            dy = round(RADIUS * az / d)
            k += 1
            # A scripted event of frame f is read as the engine begins frame f - 1.
            events.append({"frame": frame + 1, "type": "touch", "finger": 0, "phase": "moved", "x": PRESS[0] + dx,
                           "y": PRESS[1] + dy})
            last_drag = drag_value(dx, dy)
            if held == 0:
                v = last_drag
        if held > 0:
            held -= 1
            if held == 0:
                v = last_drag  # the held finger steers again at once
        else:
            x += v[0] * RUN_SPEED * DT
            z += v[1] * RUN_SPEED * DT
            for p in pads:
                if (p["x0"] - RUNNER_RADIUS < x < p["x1"] + RUNNER_RADIUS and
                        p["z"] <= z + RUNNER_RADIUS and z - RUNNER_RADIUS <= p["z1"] and not p.get("done")):
                    assert not p["hard"], f"art level {n}: the line runs onto a hard pad at z {p['z']}"
                    p["done"] = True
                    x, z = p["to"]
                    held = JUMP_FRAMES + JUMP_LOCK
            for t in tools:
                if z + RUNNER_RADIUS >= t["z"] and not t.get("done"):
                    t["done"] = True
                    x, z = t["to"]
                    held = RIDE_FRAMES
        path.append((x, z))
        frame += 1
    # Guards that stand or wander must not notice a runner on the good line.
    for g in guards:
        if g["type"] == "ACTION":
            continue
        reach = g["notice"] + (g["radius"] if g["type"] == "PATROL" else 0) + 0.5
        near = min(math.hypot(px - cx, pz - cz) for px, pz in path
                   for cx, cz in ([g["centre"]] if g["type"] == "PATROL" else g["members"]))
        assert near > reach - (0 if g["type"] == "PATROL" else 0.5), \
            f"art level {n}: the line passes {near:.1f} from {g['name']}, which notices at {reach:.1f}"
    last = events[-1]
    events.append({"frame": frame + 4, "type": "touch", "finger": 0, "phase": "ended", "x": last["x"],
                   "y": last["y"]})
    return events, frame


def main(numbers):
    for n in numbers:
        events, finish_frame = plan(n)
        with open(os.path.join(HERE, f"art_level_{n}_run.jsonl"), "w") as f:
            f.write(f"// Generated by make_level_runs.py: one finger runs art level {n} at 40 fps to the finish "
                    f"(crossed near frame {finish_frame}).\n")
            for e in events:
                f.write(json.dumps(e) + "\n")
        print(f"art level {n}: {len(events)} events, finish near frame {finish_frame}")


if __name__ == "__main__":
    main([int(a) for a in sys.argv[1:]] or sorted(LINES))
