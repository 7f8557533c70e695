#!/usr/bin/env python3
"""The difficulty curve: every counted art level played by each bot skill over N seeds.

Each run is one level of the real game, headless and drawing nothing (--no-render), without
ads (--ad-fill 0), at a fixed step; the runs are spread over the cores. Per level it also
plays a finger that drags straight up and holds to the end, once held perfectly still and
once trembling a pixel or two, through --input scripts: a level that such a finger wins asks
for no choice at all.

Writes a Markdown table (level, skill, won share, mean time of the won runs, grabs a run, how
many of the seeds' runs differ in outcome, time or grabs, and the held fingers' outcome) and a picture of the won share per level and skill (PNG; needs
python3-matplotlib, `bash scripts/setup.sh curve`).

  python3 bench/curve.py [--seeds 30] [--skills good,newcomer,weak] [--levels 1,3-5]
                         [--jobs N] [--table docs/curve.md] [--picture docs/curve.png]
"""
import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DT = 0.025
FRAMES = 4800  # 120 s of game time: far longer than any level, so a run ends by itself
BOT_LINE = re.compile(r"autoplay: level \d+ \(art level (\d+)\): (won|lost) in ([\d.]+) s, -?\d+ coins, (\d+) grabs")
STUCK_LINE = re.compile(r"autoplay: stuck on level \d+ \(art level \d+\) at z (-?[\d.e+]+)")
# Where a lost run ended: "... lost at z 64.2 (x 0.4), nearest object "NewGameLv_2/Course/Crates4"".
WHERE_LINE = re.compile(r"(?:lost|stuck on level \d+ \(art level \d+\)) at z (-?[\d.e+]+) \(x [^)]*\), nearest object \"([^\"]*)\"")
RUN_LINE = re.compile(r"level \d+ \(art level (\d+)\): (won|lost|still running) after ([\d.]+) s of game time")
# Where a thumb goes down on the reference 720 x 1280 window (the bot's press point).
WIDTH, HEIGHT, PRESS_Y = 720, 1280, 300
PRESS_FRAME = 120  # 3 s: after the level's run-in, when the joystick takes a touch


def find_component(node, type_name):
    if isinstance(node, dict):
        for c in node.get("components", []):
            if isinstance(c, dict) and c.get("type") == type_name:
                return c
        for v in node.values():
            found = find_component(v, type_name)
            if found is not None:
                return found
    elif isinstance(node, list):
        for v in node:
            found = find_component(v, type_name)
            if found is not None:
                return found
    return None


def play_scene(content):
    with open(os.path.join(content, "scenes", "PlayScene.json")) as f:
        return json.load(f)


def counted_levels(scene):
    manager = find_component(scene, "GameTackManager")
    if manager is None or "m_iSceneLvCount" not in manager:
        sys.exit("curve: the play scene has no GameTackManager with m_iSceneLvCount")
    return int(manager["m_iSceneLvCount"])


def drag_radius(scene):
    stick = find_component(scene, "Joystick")
    return float(stick.get("radius", 110)) if stick else 110.0


def parse_levels(text, count):
    out = []
    for part in text.split(","):
        lo, _, hi = part.partition("-")
        out.extend(range(int(lo), int(hi or lo) + 1))
    bad = [n for n in out if n < 1 or n > count]
    if bad:
        sys.exit(f"curve: art level {bad[0]} is not among the {count} the content counts")
    return out


def write_held_scripts(folder, radius):
    """A finger pressed on the joystick, dragged straight up by the full drag and held."""
    x, y = WIDTH // 2, PRESS_Y
    top = y + round(radius)
    head = [
        {"frame": PRESS_FRAME, "type": "touch", "finger": 0, "phase": "began", "x": x, "y": y},
        {"frame": PRESS_FRAME + 1, "type": "touch", "finger": 0, "phase": "moved", "x": x, "y": top},
    ]
    still = os.path.join(folder, "held_still.jsonl")
    with open(still, "w") as f:
        f.writelines(json.dumps(e) + "\n" for e in head)
    # Trembling: every frame the finger is a pixel or two off where it was held.
    rng = random.Random(7)
    trembling = os.path.join(folder, "held_trembling.jsonl")
    with open(trembling, "w") as f:
        f.writelines(json.dumps(e) + "\n" for e in head)
        for frame in range(PRESS_FRAME + 2, FRAMES):
            e = {"frame": frame, "type": "touch", "finger": 0, "phase": "moved",
                 "x": x + rng.randint(-2, 2), "y": top + rng.randint(-2, 2)}
            f.write(json.dumps(e) + "\n")
    return {"still": still, "trembling": trembling}


def run_game(app, content, args):
    data = tempfile.mkdtemp(prefix="curve-")
    try:
        cmd = [app, "--no-render", "--mute", "--fixed-dt", str(DT), "--ad-fill", "0",
               "--content", content, "--data-dir", data] + args
        p = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
        return p.stdout + p.stderr
    finally:
        shutil.rmtree(data, ignore_errors=True)


def bot_run(app, content, level, skill, seed):
    out = run_game(app, content, ["--autoplay", "--levels", "1", "--art-level", str(level),
                                  "--bot-skill", skill, "--seed", str(seed)])
    m = BOT_LINE.search(out)
    where = WHERE_LINE.search(out)
    place = where.group(2).split("/", 1)[-1] if where else None  # without the level's own name
    if m:
        return {"won": m.group(2) == "won", "seconds": float(m.group(3)), "grabs": int(m.group(4)), "place": place}
    stuck = STUCK_LINE.search(out)
    if stuck:
        return {"won": False, "seconds": None, "grabs": 0, "stuck": float(stuck.group(1)), "place": place}
    sys.exit(f"curve: no result from art level {level}, {skill}, seed {seed}:\n{out[-2000:]}")


def held_run(app, content, level, script):
    out = run_game(app, content, ["--art-level", str(level), "--input", script, "--frames", str(FRAMES)])
    m = None
    for m in RUN_LINE.finditer(out):
        pass
    if not m:
        sys.exit(f"curve: no summary line from art level {level} with {script}:\n{out[-2000:]}")
    outcome = m.group(2)
    return "won" if outcome == "won" else "lost" if outcome == "lost" else "never finished"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--app", default=os.path.join(ROOT, "build", "app", "stardash"))
    ap.add_argument("--content", default=os.path.join(ROOT, "content"))
    ap.add_argument("--seeds", type=int, default=30, help="seeds per level and skill (1..N)")
    ap.add_argument("--skills", default="good,newcomer,weak")
    ap.add_argument("--levels", default="", help="art levels, e.g. 1,3-5 (default: every counted one)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--table", default=os.path.join(ROOT, "docs", "curve.md"))
    ap.add_argument("--picture", default=os.path.join(ROOT, "docs", "curve.png"), help="'' for none")
    a = ap.parse_args()
    if not os.access(a.app, os.X_OK):
        sys.exit(f"curve: no game at {a.app} (bash scripts/build.sh)")
    if a.seeds < 1:
        sys.exit("curve: --seeds must be at least 1")
    skills = [s for s in a.skills.split(",") if s]
    scene = play_scene(a.content)
    count = counted_levels(scene)
    levels = parse_levels(a.levels, count) if a.levels else list(range(1, count + 1))
    if a.picture:
        try:
            import matplotlib  # noqa: F401
        except ImportError:
            # The Debian package is the system Python's; another python3 first on PATH lacks it.
            system = "/usr/bin/python3"
            if os.path.realpath(sys.executable) != os.path.realpath(system) and os.access(system, os.X_OK):
                os.execv(system, [system] + sys.argv)
            sys.exit("curve: the picture needs python3-matplotlib: bash scripts/setup.sh curve (or --picture '')")

    started = time.monotonic()
    scripts_dir = tempfile.mkdtemp(prefix="curve-input-")
    held_scripts = write_held_scripts(scripts_dir, drag_radius(scene))
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        bots = {(lv, sk, s): pool.submit(bot_run, a.app, a.content, lv, sk, s)
                for lv in levels for sk in skills for s in range(1, a.seeds + 1)}
        helds = {(lv, k): pool.submit(held_run, a.app, a.content, lv, path)
                 for lv in levels for k, path in held_scripts.items()}
        results = {k: f.result() for k, f in bots.items()}
        held = {k: f.result() for k, f in helds.items()}
    shutil.rmtree(scripts_dir, ignore_errors=True)
    elapsed = time.monotonic() - started

    rows, shares = [], {sk: [] for sk in skills}
    for lv in levels:
        for sk in skills:
            runs = [results[(lv, sk, s)] for s in range(1, a.seeds + 1)]
            won = [r for r in runs if r["won"]]
            share = len(won) / len(runs)
            shares[sk].append(100 * share)
            mean = sum(r["seconds"] for r in won) / len(won) if won else None
            grabs = sum(r["grabs"] for r in runs) / len(runs)
            # Runs that differ in outcome, time or grabs: seeds that all played alike show as 1.
            distinct = len({(r["won"], r["seconds"], r["grabs"]) for r in runs})
            rows.append((lv, sk, len(won), len(runs), share, mean, grabs, distinct))

    lines = [f"Played by `bench/curve.py`: {a.seeds} seeds a level and skill, `--no-render --ad-fill 0 "
             f"--fixed-dt {DT}`, {len(bots) + len(helds)} runs in {elapsed:.0f} s on {a.jobs} jobs.", "",
             "| art level | skill | won | won share | mean time (won) | grabs a run | different runs |",
             "|---|---|---|---|---|---|---|"]
    for lv, sk, w, n, share, mean, grabs, distinct in rows:
        t = f"{mean:.1f} s" if mean is not None else "-"
        lines.append(f"| {lv} | {sk} | {w}/{n} | {100 * share:.0f} % | {t} | {grabs:.2f} | {distinct} |")
    lines += ["", "A drag straight up, held to the end:", "",
              "| art level | held still | trembling |", "|---|---|---|"]
    for lv in levels:
        lines.append(f"| {lv} | {held[(lv, 'still')]} | {held[(lv, 'trembling')]} |")
    # Where the lost runs ended (nearest object), the most frequent first: what to look at when
    # tuning a level.
    lines += ["", "Where lost runs ended (nearest object, runs):", "",
              "| art level | skill | places |", "|---|---|---|"]
    for lv in levels:
        for sk in skills:
            places = {}
            for s in range(1, a.seeds + 1):
                r = results[(lv, sk, s)]
                if not r["won"]:
                    key = r.get("place") or "?"
                    places[key] = places.get(key, 0) + 1
            if places:
                top = sorted(places.items(), key=lambda kv: (-kv[1], kv[0]))[:4]
                lines.append(f"| {lv} | {sk} | " + ", ".join(f"{k} {n}" for k, n in top) + " |")
    table = "\n".join(lines) + "\n"
    print(table)
    if a.table:
        os.makedirs(os.path.dirname(os.path.abspath(a.table)), exist_ok=True)
        with open(a.table, "w") as f:
            f.write(table)
        print(f"curve: table in {a.table}")

    if a.picture:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        fig, ax = plt.subplots(figsize=(9, 4.5), dpi=100)
        styles = ["-o", "--s", ":^", "-.d"]
        for i, sk in enumerate(skills):
            ax.plot(levels, shares[sk], styles[i % len(styles)], label=sk, markersize=7 - i)
        held_won = [lv for lv in levels if "won" in (held[(lv, "still")], held[(lv, "trembling")])]
        if held_won:
            ax.scatter(held_won, [2] * len(held_won), marker="x", color="black", label="won by a held finger")
        ax.set_xlabel("art level")
        ax.set_ylabel(f"won share over {a.seeds} seeds (%)")
        ax.set_xticks(levels)
        ax.set_ylim(-5, 105)
        ax.grid(True, alpha=0.3)
        ax.legend(loc="center left", bbox_to_anchor=(1.01, 0.5))
        ax.set_title("Star Dash: won share per art level and bot skill")
        fig.tight_layout()
        os.makedirs(os.path.dirname(os.path.abspath(a.picture)), exist_ok=True)
        fig.savefig(a.picture)
        print(f"curve: picture in {a.picture}")
    print(f"curve: {len(bots) + len(helds)} runs in {elapsed:.1f} s on {a.jobs} jobs")
    # A run the bot gave up on is a finding, not a lost level only.
    stuck = [(k, r["stuck"]) for k, r in results.items() if "stuck" in r]
    for (lv, sk, s), z in stuck:
        print(f"curve: the {sk} bot gave up on art level {lv} (seed {s}) at z {z}")


if __name__ == "__main__":
    main()
