#!/usr/bin/env python3
"""Writes art_level_<n>_run.jsonl for every art level the generator lays (2 on): one finger
on the joystick runs a good player's line through each course at 40 frames per second
(--fixed-dt 0.025), around every crate, log and oil slick and every trap pad, over the
hurdles, across the jump pads and carriers, out of sight of the guards that stand or wander,
ahead of the packs, to the finish.

The line is found here on each road from the level's template: the shortest way on a grid
of the road that keeps the runner's radius and a margin off every crate, slick, log, trap pad
and glider, and out of the notice of every guard that stands or wanders. The finger goes
down after the level-start clip and, every few frames, points from where the runner is
towards the next point of the line; the runner is followed here the way the game moves it
(drag value times the run speed, per frame), so each new drag corrects the last, and that
path is checked against the same obstacles. The drag value is the finger's offset from where
it went down divided by the joystick's radius (110 px)."""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PRESS = (360, 300)
RADIUS = 110
RUN_SPEED = 10
DT = 0.025
FIRST_DRAG = 112
EVERY = 4  # frames between drags: the runner needs fresh drags to pick its pace up again

LEVELS = os.path.join(HERE, "..", "..", "content", "resources", "GameLv")
RUNNER_RADIUS = 0.45
KEEP_CLEAR = 0.4  # the line's room beyond the runner's radius: a drag lags it a little
SOFT_CLEAR = 1.6  # nearer than this to an obstacle, the line pays for it
WALL_KEEP = 0.9  # off the side walls
GUARD_MARGIN = 0.6  # beyond a guard's notice
GRID_DX, GRID_DZ = 0.2, 0.5
MAX_SLOPE = 1.0  # across per along: the line turns no more than 45 degrees
LINE_EVERY = 3  # grid rows between the line's points
JUMP_FRAMES = 48  # the flight's 1.2 s path
JUMP_LOCK = 20  # 0.5 s standing on the end point
RIDE_FRAMES = 86  # the 1.55 s ride, the 0.15 s wait, the 0.2 s drop and the 0.2 s lock, with the tweens' first steps


def level_parts(n):
    """Jump pads, carriers and guard groups of the level, from its template."""
    level = level_of(n)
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


def level_of(n):
    with open(os.path.join(LEVELS, f"NewGameLv_{n}.json")) as f:
        return json.load(f)


def art_levels():
    """The generated art levels, as the generator lays them (its output files, 2 on)."""
    names = [f for f in os.listdir(LEVELS) if re.fullmatch(r"NewGameLv_\d+\.json", f)]
    return sorted(n for n in (int(re.findall(r"\d+", f)[0]) for f in names) if n >= 2)


def obstacles(n):
    """Roads [(z0, z1, hw)] and what a clean line keeps clear of: boxes (x0, z0, x1, z1) of
    crates, walls, slicks, logs, trap pads and gliders, and guard circles (x, z, reach)."""
    level = level_of(n)
    kids = {c["name"]: c for c in level["children"]}
    roads, boxes, circles = [], [], []
    for o in kids["Course"]["children"]:
        pos = o.get("transform", {}).get("position", [0, 0, 0])
        comps = {c["type"]: c for c in o.get("components", [])}
        if re.fullmatch(r"Road\d+", o["name"]):
            walk = next(c for c in o["children"] if c["name"] == "Walk")["transform"]["scale"]
            roads.append((pos[2] - walk[2] / 2, pos[2] + walk[2] / 2, walk[0] / 2))
            continue
        box = comps.get("BoxCollider")
        hard = comps.get("JumpStartTriggle", {}).get("jumpType", "Normal") != "Normal"
        avoid = comps.get("AbsetTriggle", {}).get("AbsetType") in ("SLOW", "FALL")
        if box and (not box["isTrigger"] or hard or avoid):
            c = box.get("center", [0, 0, 0])
            sx, sz = box["size"][0] / 2, box["size"][2] / 2
            boxes.append((pos[0] + c[0] - sx, pos[2] + c[2] - sz, pos[0] + c[0] + sx, pos[2] + c[2] + sz))
        for k in o.get("children", []):
            item = next((c for c in k.get("components", []) if c["type"] == "ItemTriggle"), None)
            if item and item["m_ItemType"] == "GLIDER":
                boxes.append((pos[0] - 1, pos[2] - 1, pos[0] + 1, pos[2] + 1))
    for g in kids["EnemyGroups"].get("children", []):
        c = g["components"][0]
        gx, _, gz = g["transform"]["position"]
        if c["m_groupType"] == "PATROL":
            circles.append((gx, gz, c["m_kEnemyChaseDistance"] + c["m_fCircleRadiu"] + GUARD_MARGIN))
        elif c["m_groupType"] == "IDLE":
            for m in g["children"]:
                if "template" in m:
                    mp = m["transform"]["position"]
                    circles.append((gx + mp[0], gz + mp[2], c["m_kEnemyChaseDistance"] + GUARD_MARGIN))
    return sorted(roads), boxes, circles


def box_distance(b, x, z):
    dx = max(b[0] - x, 0, x - b[2])
    dz = max(b[1] - z, 0, z - b[3])
    return math.hypot(dx, dz)


def find_line(n):
    """The line [(z, x), ...] of art level n: on each road the cheapest way over a grid from
    where the runner comes onto it to its pad, carrier or the finish."""
    roads, boxes, circles = obstacles(n)
    pads, tools, _, finish = level_parts(n)
    exits = sorted([(p["z"], p["to"]) for p in pads if not p["hard"]] + [(t["z"], t["to"]) for t in tools])
    line = []
    x_in, z_in = 0.0, 0.0
    for z0, z1, hw in roads:
        out = next(((z, to) for z, to in exits if z0 < z < z1 + 1), None)
        z_end = out[0] + 0.5 if out else finish + 1
        rows = int((z_end - z_in) / GRID_DZ) + 1
        xs = [-hw + WALL_KEEP + i * GRID_DX for i in range(int((2 * hw - 2 * WALL_KEEP) / GRID_DX) + 1)]

        def cost_at(x, z):
            near = min([box_distance(b, x, z) for b in boxes if b[1] - 3 < z < b[3] + 3] + [9])
            if near < RUNNER_RADIUS + KEEP_CLEAR:
                return None
            for gx, gz, reach in circles:
                if math.hypot(x - gx, z - gz) < reach:
                    return None
            return max(0.0, SOFT_CLEAR - near) * 4
        reach = int(MAX_SLOPE * GRID_DZ / GRID_DX)
        best = [(abs(x - x_in) * 4 if abs(x - x_in) < 1.5 * GRID_DX else (math.inf), None) for x in xs]
        back = []
        for r in range(1, rows):
            z = z_in + r * GRID_DZ
            here = [cost_at(x, z) for x in xs]
            nxt = []
            for j, c in enumerate(here):
                if c is None:
                    nxt.append((math.inf, None))
                    continue
                cands = [(best[i][0] + math.hypot(GRID_DZ, xs[j] - xs[i]) + c, i)
                         for i in range(max(0, j - reach), min(len(xs), j + reach + 1)) if best[i][0] < math.inf]
                nxt.append(min(cands) if cands else (math.inf, None))
            back.append(nxt)
            assert min(c for c, _ in nxt) < math.inf, f"art level {n}: no clean way past z {z:.1f}"
            best = nxt
        j = min(range(len(xs)), key=lambda i: best[i][0])
        assert best[j][0] < math.inf, f"art level {n}: no clean way along the road {z0}..{z1}"
        way = []
        for r in range(rows - 1, 0, -1):
            way.append((z_in + r * GRID_DZ, xs[j]))
            j = back[r - 1][j][1]
        way.reverse()
        line += [p for k, p in enumerate(way) if k % LINE_EVERY == 0 or k == len(way) - 1]
        if not out:
            break
        x_in, z_in = out[1][0], out[1][1]
    return [(0, 0)] + line


def drag_value(dx, dy):
    v = (dx / RADIUS, dy / RADIUS)
    n = math.hypot(*v)
    return (v[0] / n, v[1] / n) if n > 1 else v


def plan(n):
    line = find_line(n)
    _, boxes, _ = obstacles(n)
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
        if held == 0:
            for b in boxes:
                assert box_distance(b, x, z) > RUNNER_RADIUS, \
                    f"art level {n}: the run touches the obstacle at x {b[0]:.1f}..{b[2]:.1f}, z {b[1]:.1f}..{b[3]:.1f}"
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
    main([int(a) for a in sys.argv[1:]] or art_levels())
