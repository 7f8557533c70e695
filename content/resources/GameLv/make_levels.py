#!/usr/bin/env python3
"""Writes art levels as object templates next to this file, from the course plans below:
walled roads along +z, obstacle zones, the finish, the photo spot with the star, the end
light and each level's colours. Run it after changing a plan:
    python3 content/resources/GameLv/make_levels.py [2 3 ...]   (all of them without numbers)

Rules every plan keeps (the content check enforces the ones it can):
- walls on both sides the whole way, closed behind the start and beyond the photo spot;
- a fall zone keeps more than a fall's push (3) plus the runner's radius clear of every
  wall, and 4 units of clear road ahead of it, so a fall never throws the runner off the
  course or into a crate;
- the star and the runner's photo spot stand on the floor behind the finish line;
- a glide comes down on the road it started on, short of the road's end: a runner let down
  into a chasm could never leave it;
- from art level 2 on, at least three places where a runner held straight loses (a crate
  wall or crates in the middle lane, a trap pad behind them), each with its way round at a
  side that the obstacle before it already leads to; a pack that comes across the road meets
  the runner away from a wall's gap;
- after changing a plan, tests/scenario/make_level_runs.py writes the level's good line.
The play scene's GameTackManager.m_iSceneLvCount counts the art levels the game plays."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no cache folder among the content
sys.path.insert(0, os.path.join(HERE, "..", ".."))
import content_kit  # noqa: E402

FALL_CLEARANCE = 3.45  # the push of a fall plus the runner's radius
WALL_THICK = 0.5
WALL_HEIGHT = 0.9
BARRIER_HEIGHT = 8  # the walls' colliders reach far above them: a glide never leaves the course
TILE = 8  # floor tiles alternate shades every TILE units: the eye reads the speed
END_DEPTH = 14  # floor behind the finish line: the photo area
GLIDE_SPEED = 20  # the runner's glide, units a second; the climb and the descent stay put
GLIDE_MARGIN = 2  # clear road between where a glide comes down and the road's end
CRATE_PIECE = 2.6  # the width of one crate of a crate wall
CRATE_DEPTH = 1.5
CRATE_OVERLAP = 0.1  # a wall's crates reach into their neighbours and the road's walls: no seams
TRAP_DEPTH = 1.6  # a jump pad's trigger along the road
# A trap pad right behind crates, in their shadow: wider than a runner held straight, and so
# short that one who went round the crates and turns back in behind them is past it.
SHIELDED_TRAP, SHIELDED_DEPTH = 1.4, 0.8


def vec(v):
    return [round(float(x), 4) for x in v]


SPOT_X = 0.8          # the runner's photo spot across the stage
STAR_FROM_SPOT = -1.6  # the star stands this far to the spot's left, as the capture camera frames them

class Level:
    def __init__(self, number, theme):
        self.n = number
        self.t = theme
        self.name = f"NewGameLv_{number}"
        self.course = []
        self.decor = []
        self.count = {}

    def uid(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base}{self.count[base]}"

    # --- pieces -------------------------------------------------------------------------
    @staticmethod
    def mesh(mesh, colour, lit=True, shadow=False, texture=None):
        r = {"type": "MeshRenderer", "mesh": mesh, "color": vec(colour)}
        if not lit:
            r["lit"] = False
        if shadow:
            r["castBlobShadow"] = True
        if texture:
            r["texture"] = texture
        return r

    @staticmethod
    def obj(name, pos=None, scale=None, rot=None, comps=None, children=None, active=True):
        def rounded(v):
            return None if v is None else vec(v)
        return content_kit.obj(name, rounded(pos), rounded(scale), rounded(rot), comps, children,
                                   None if active else False)

    def shape(self, name, mesh, pos, scale, colour, rot=None, lit=True, shadow=False):
        return self.obj(name, pos, scale, rot, [self.mesh(mesh, colour, lit, shadow)])

    def wall(self, name, x0, x1, z0, z1, colour=None, rail=True, tall=True):
        """A solid wall filling the box x0..x1, z0..z1 (world), with its top rail. A tall one
        stops a glide too; a low one (a kerb) only a runner on foot."""
        cx, cz, sx, sz = (x0 + x1) / 2, (z0 + z1) / 2, abs(x1 - x0), abs(z1 - z0)
        kids = [self.shape("Visual", "Box", None, (sx, WALL_HEIGHT, sz), colour or self.t["wall"])]
        if rail:
            kids.append(self.shape("Rail", "Box", (0, WALL_HEIGHT / 2 + 0.06, 0), (sx + 0.06, 0.12, sz + 0.06),
                                   self.t["rail"], lit=not self.t.get("glowRail", False)))
        high = BARRIER_HEIGHT if tall else WALL_HEIGHT
        self.course.append(self.obj(name, (cx, WALL_HEIGHT / 2, cz), comps=[
            {"type": "BoxCollider", "size": vec((sx, high, sz)), "isTrigger": False,
             "center": [0, high / 2 - WALL_HEIGHT / 2, 0]},
            {"type": "NavWalkable", "size": vec((sx, WALL_HEIGHT, sz)), "walkable": False}], children=kids))

    def road(self, z0, z1, hw):
        """Floor from z0 to z1, hw either side of the middle, walled along both edges."""
        name = self.uid("Road")
        tiles = []
        z = z0
        k = 0
        while z < z1 - 1e-6:
            length = min(TILE, z1 - z)
            colour = self.t["floor"] if k % 2 == 0 else self.t["floor2"]
            tiles.append(self.shape(f"Tile{k}", "Box", (0, -0.5, z + length / 2 - (z0 + z1) / 2), (2 * hw, 1, length),
                                    colour))
            # A lane line down the middle of every other tile.
            if k % 2 == 0 and self.t.get("lane"):
                tiles.append(self.shape(f"Lane{k}", "Plane", (0, 0.01, z + length / 2 - (z0 + z1) / 2),
                                        (0.25, 1, length * 0.55), self.t["lane"]))
            z += length
            k += 1
        tiles.append(self.obj("Walk", (0, -0.5, 0), (2 * hw, 1, z1 - z0), comps=[{"type": "NavWalkable"}]))
        self.course.append(self.obj(name, (0, 0, (z0 + z1) / 2), children=tiles))
        for side, sign in (("L", -1), ("R", 1)):
            x0 = sign * hw
            self.wall(f"{name}Wall{side}", x0, x0 + sign * WALL_THICK, z0, z1)
        return hw

    def step(self, z, hw_from, hw_to):
        """Closes the corner where the road changes width at z."""
        if abs(hw_from - hw_to) < 1e-6:
            return
        lo, hi = sorted((hw_from, hw_to))
        for side, sign in (("L", -1), ("R", 1)):
            self.wall(self.uid(f"Corner{side}"), sign * lo, sign * (hi + WALL_THICK), z - WALL_THICK / 2,
                      z + WALL_THICK / 2)

    def ground(self, z0, z1, gaps=()):
        """The land beyond the walls, wide enough that no sky shows under the horizon; a gap
        between roads cuts through it as a ravine."""
        cuts = [z0] + [z for g in gaps for z in g] + [z1]
        for k in range(0, len(cuts), 2):
            a, b = cuts[k], cuts[k + 1]
            for side, sign in (("L", -1), ("R", 1)):
                self.decor.append(self.shape(f"Land{side}{k // 2}", "Box", (sign * 26, -0.9, (a + b) / 2), (40, 1, b - a),
                                             self.t["land"]))

    # --- obstacles -----------------------------------------------------------------------
    def oil(self, x, z, w, d, dur=2.0):
        name = self.uid("Oil")
        c, c2 = self.t["oil"], self.t["oil2"]
        kids = [self.shape("Slick", "Plane", (0, 0.015, 0), (w, 1, d), c),
                self.shape("Puddle1", "Sphere", (-w * 0.22, 0.03, -d * 0.18), (w * 0.32, 0.04, d * 0.3), c2),
                self.shape("Puddle2", "Sphere", (w * 0.2, 0.03, d * 0.2), (w * 0.36, 0.04, d * 0.32), c2)]
        if self.t.get("barrel"):
            kids.append(self.shape("Barrel", "Cylinder", (-w * 0.38, 0.4, -d * 0.38), (0.7, 0.4, 0.7),
                                   self.t["barrel"], rot=(0, 0, 80), shadow=True))
        self.course.append(self.obj(name, (x, 0, z), comps=[
            {"type": "BoxCollider", "size": vec((w, 1.6, d)), "isTrigger": True, "center": [0, 0.8, 0]},
            {"type": "AbsetTriggle", "AbsetType": "SLOW", "AbsetDurTime": dur}], children=kids))

    def log(self, x, z, length):
        name = self.uid("Log")
        c = self.t["log"]
        kids = [self.shape("Trunk", "Cylinder", (0, 0.28, 0), (0.56, length / 2 - 0.1, 0.56), c, rot=(0, 0, 90))]
        for end, sx in (("EndL", -1), ("EndR", 1)):
            kids.append(self.shape(end, "Cylinder", (sx * (length / 2 - 0.1), 0.28, 0), (0.6, 0.04, 0.6),
                                   self.t["logEnd"], rot=(0, 0, 90)))
        self.course.append(self.obj(name, (x, 0, z), comps=[
            {"type": "BoxCollider", "size": vec((length, 1.2, 1.2)), "isTrigger": True, "center": [0, 0.6, 0]},
            {"type": "AbsetTriggle", "AbsetType": "FALL", "AbsetDurTime": 1}], children=kids))
        self.falls.append((x - length / 2, x + length / 2, z))

    def crates(self, x, z, wide=3.0, solid=None):
        """Crates `wide` across at (x, z); their collider is `solid` wide where that differs (a
        wall's pieces overlap, so no runner sinks into a seam between two of them)."""
        name = self.uid("Crates")
        solid = solid or wide
        c1, c2 = self.t["crate"], self.t["crate2"]
        half = wide / 2
        kids = [self.shape("CrateL", "Box", (-half / 2, 0.75, 0), (half - 0.02, 1.5, 1.5), c1, shadow=True),
                self.shape("CrateR", "Box", (half / 2, 0.75, 0), (half - 0.02, 1.5, 1.5), c2, shadow=True),
                self.shape("CrateTop", "Box", (0.1, 1.95, 0.05), (min(1.2, wide * 0.4), 0.9, 1.2), c1,
                           rot=(0, 12, 0)),
                self.obj("Bump", comps=[
                    {"type": "BoxCollider", "size": vec((wide + 1.2, 1.6, 2.7)), "isTrigger": True,
                     "center": [0, 0.8, 0]},
                    {"type": "AbsetTriggle", "AbsetType": "Normal", "AbsetDurTime": 1}])]
        self.course.append(self.obj(name, (x, 0, z), comps=[
            {"type": "BoxCollider", "size": vec((solid, 1.5, 1.5)), "isTrigger": False, "center": [0, 0.75, 0]},
            {"type": "NavWalkable", "size": vec((solid, 1.5, 1.5)), "center": [0, 0.75, 0], "walkable": False}],
            children=kids))
        self.blocks.append((x - half, x + half, z))

    def crate_wall(self, z, gaps):
        """Crates two deep across the road from z on, but for the gaps [(x0, x1), ...], with a
        trap pad right behind the middle of the road: a runner held straight stops at the
        wall until a grab pushes it through onto the pad. Pieces stay crate-sized so the wall
        reads as stacked crates."""
        hw = self.width_at(z)
        back = z + CRATE_DEPTH * 1.5 - CRATE_OVERLAP
        self.trap(0, back + SHIELDED_DEPTH / 2 - 0.2, SHIELDED_TRAP, SHIELDED_DEPTH)
        edges = [-hw] + [x for g in sorted(gaps) for x in g] + [hw]
        for a, b in zip(edges[::2], edges[1::2]):
            n = max(1, round((b - a) / CRATE_PIECE))
            w = (b - a) / n
            for row in range(2):
                for i in range(n):
                    self.crates(a + w * (i + 0.5), z + row * (CRATE_DEPTH - CRATE_OVERLAP), w - 0.04,
                                w + 2 * CRATE_OVERLAP)

    def shielded_trap(self, z, w):
        """Crates in the middle lane with a trap pad right behind them: whoever goes round the
        crates is clear of the pad, whoever is caught against them and pushed through lands on it."""
        self.crates(0, z, w)
        self.trap(0, z + CRATE_DEPTH / 2 + SHIELDED_DEPTH / 2 - 0.2, SHIELDED_TRAP, SHIELDED_DEPTH)

    def trap(self, x, z, w, depth=TRAP_DEPTH):
        """A trap pad in a lane: a runner who crosses it is thrown off the course."""
        self.pad(z, self.width_at(z), None, kind="Hard", x=x, w=w, depth=depth)

    def hurdle(self, x, z, w):
        """A low bar the runner hops over: the obstacle's jump reaction, no hold-up."""
        name = self.uid("Hurdle")
        c, stripe = self.t["hurdle"], self.t["hurdle2"]
        kids = []
        for side, sx in (("PostL", -1), ("PostR", 1)):
            kids.append(self.shape(side, "Box", (sx * (w / 2 - 0.1), 0.35, 0), (0.16, 0.7, 0.16), c, shadow=True))
        n = max(2, int(w / 1.2))
        for i in range(n):
            seg = w / n
            kids.append(self.shape(f"Bar{i}", "Box", (-w / 2 + seg * (i + 0.5), 0.62, 0), (seg, 0.14, 0.1),
                                   c if i % 2 == 0 else stripe))
        self.course.append(self.obj(name, (x, 0, z), comps=[
            {"type": "BoxCollider", "size": vec((w, 1.4, 1.0)), "isTrigger": True, "center": [0, 0.7, 0]},
            {"type": "AbsetTriggle", "AbsetType": "JUMP", "AbsetDurTime": 1}], children=kids))

    # --- joining roads ----------------------------------------------------------------------
    def pad(self, z, hw, land_z, land_x=0.0, height=4.0, kind="Normal", x=0.0, w=None, depth=TRAP_DEPTH):
        """A jump pad across the road (or `w` wide at x) flying the runner to (land_x, land_z)."""
        name = self.uid("JumpPad" if kind == "Normal" else "TrapPad")
        if kind != "Normal":
            # A hard pad flies its distance straight ahead, off the course, and the level is lost.
            land_z, land_x = z + 14, x
        w = w or 2 * hw
        t = self.t
        colour = t["pad"] if kind == "Normal" else (0.95, 0.2, 0.15, 1)
        kids = [self.shape("Plate", "Box", (0, 0.06, 0), (w, 0.12, depth + 0.6), (0.2, 0.2, 0.24, 1)),
                self.shape("Glow", "Plane", (0, 0.13, 0), (w - 0.4, 1, depth + 0.2), colour, lit=False)]
        for i in range(3 if depth >= TRAP_DEPTH else 1):
            az = (-0.6 + i * 0.6) if depth >= TRAP_DEPTH else 0
            kids.append(self.shape(f"Arrow{i}", "Box", (0, 0.14, az), (min(1.6, w * 0.3), 0.02, 0.18),
                                   (1, 1, 1, 1), rot=(0, 45, 0), lit=False))
            kids.append(self.shape(f"ArrowB{i}", "Box", (0, 0.14, az), (min(1.6, w * 0.3), 0.02, 0.18),
                                   (1, 1, 1, 1), rot=(0, -45, 0), lit=False))
        # Sparks rise off the pad all the time: a pad reads as one from far down the road.
        kids.append(self.obj("Sparks", (0, 0.2, 0), comps=[{
            "type": "ParticleEffect", "looping": True, "duration": 1, "rateOverTime": 18, "startLifetime": 0.9,
            "startSpeed": 2.2, "startSize": 0.16, "endSize": 0.04, "startColor": vec(colour),
            "endColor": vec(tuple(colour[:3]) + (0,)), "direction": [0, 1, 0], "spreadAngle": 12,
            "startRadius": min(2.5, w * 0.4), "maxParticles": 30}]))
        end = f"{name}End"
        self.course.append(self.obj(name, (x, 0, z), comps=[
            {"type": "BoxCollider", "size": vec((w, 1.4, depth)), "isTrigger": True, "center": [0, 0.7, 0]},
            {"type": "JumpStartTriggle", "jumpType": kind, "m_JumpMaxDistance": round(abs(land_z - z), 3),
             "m_kJumpEndPoint": f"#/{self.name}/Course/{end}", "m_iJumpHeight": height}], children=kids))
        self.course.append(self.obj(end, (land_x, 0, land_z)))
        if kind == "Normal":
            self.joins.append(("pad", z, land_z, land_x))
        else:
            self.traps.append((x - w / 2, x + w / 2, z))

    def fly_tool(self, z, to_z, hw, x=0.0, height=3.0):
        """A hovering carrier that takes the runner from z to to_z over the gap between."""
        name = self.uid("FlyTool")
        t = self.t
        body = self.obj("Body", children=[
            self.shape("Hull", "Capsule", (0, 0, 0), (1.1, 0.5, 1.6), t["tool"], rot=(90, 0, 0), shadow=True),
            self.shape("Handle", "Box", (0, -0.65, 0), (1.6, 0.1, 0.1), (0.2, 0.2, 0.22, 1)),
            self.shape("StrutL", "Box", (-0.75, -0.35, 0), (0.08, 0.6, 0.08), (0.2, 0.2, 0.22, 1)),
            self.shape("StrutR", "Box", (0.75, -0.35, 0), (0.08, 0.6, 0.08), (0.2, 0.2, 0.22, 1)),
            self.obj("RotorL", (-1.1, 0.35, 0), children=[
                self.shape("Blade", "Box", None, (1.6, 0.04, 0.18), (0.9, 0.9, 0.92, 1))]),
            self.obj("RotorR", (1.1, 0.35, 0), children=[
                self.shape("Blade", "Box", None, (1.6, 0.04, 0.18), (0.9, 0.9, 0.92, 1))]),
            self.shape("Lamp", "Sphere", (0, 0.1, 0.8), (0.3, 0.3, 0.3), t["rail"], lit=False)])
        grip = self.obj("Grip", (0, -height, 0), comps=[
            {"type": "BoxCollider", "size": vec((2 * hw, 2.4, 1.2)), "isTrigger": True, "center": [-x, 1.2, 0]},
            {"type": "FlyToolTriggle", "moveZ": to_z}])
        self.course.append(self.obj(name, (x, height, z), comps=[
            {"type": "Animator", "controller": "FlyTool", "enabled": False}], children=[body, grip]))
        self.joins.append(("tool", z, to_z, x))

    def gap_edge(self, z, hw):
        """A kerb where a road ends over a gap: nobody walks off it, a jump flies over it."""
        self.wall(self.uid("Edge"), -hw, hw, z, z + WALL_THICK, colour=self.t["rail"], rail=False, tall=False)

    def chasm(self, z0, z1, hw):
        """The gap between two roads: a drop to a floor far below, and glass walls at its sides."""
        name = self.uid("Gap")
        kids = [self.shape("Depth", "Box", (0, -9, 0), (2 * hw + 40, 1, z1 - z0), self.t["chasm"])]
        for side, sign in (("L", -1), ("R", 1)):
            kids.append(self.obj(f"Glass{side}", (sign * (hw + WALL_THICK / 2), BARRIER_HEIGHT / 2, 0), comps=[
                {"type": "BoxCollider", "size": vec((WALL_THICK, BARRIER_HEIGHT, z1 - z0)), "isTrigger": False}]))
        self.course.append(self.obj(name, (0, 0, (z0 + z1) / 2), children=kids))

    # --- pickups ----------------------------------------------------------------------------
    def pickup(self, kind, x, z, dur, height=0.0, road=0):
        name = self.uid({"SHIELD": "Shield", "GLIDER": "Glider", "SHIRT": "Shirt"}[kind])
        t = self.t
        burst_colour = {"SHIELD": (0.45, 0.85, 1, 1), "GLIDER": (1, 0.85, 0.3, 1), "SHIRT": (0.5, 1, 0.5, 1)}[kind]
        if kind == "SHIELD":
            look = [self.shape("Bubble", "Sphere", (0, 1.0, 0), (1.1, 1.1, 1.1), (0.45, 0.85, 1, 0.45), lit=False),
                    self.shape("Crest", "Box", (0, 1.0, 0), (0.5, 0.6, 0.12), (0.2, 0.45, 0.95, 1)),
                    self.shape("Boss", "Sphere", (0, 1.05, -0.06), (0.2, 0.2, 0.1), (1, 0.85, 0.3, 1))]
        elif kind == "GLIDER":
            look = [self.shape("Wing", "Box", (0, 1.1, 0), (1.8, 0.06, 0.55), (1, 0.8, 0.2, 1), rot=(0, 0, 6)),
                    self.shape("Tip", "Box", (0, 1.1, 0.3), (0.6, 0.05, 0.2), (0.95, 0.35, 0.2, 1)),
                    self.shape("Bar", "Box", (0, 0.85, 0), (0.06, 0.5, 0.06), (0.2, 0.2, 0.22, 1))]
        else:
            look = [self.shape("Chest", "Box", (0, 1.0, 0), (0.6, 0.7, 0.2), (0.3, 0.78, 0.38, 1)),
                    self.shape("SleeveL", "Box", (-0.42, 1.22, 0), (0.3, 0.26, 0.2), (0.3, 0.78, 0.38, 1),
                               rot=(0, 0, 20)),
                    self.shape("SleeveR", "Box", (0.42, 1.22, 0), (0.3, 0.26, 0.2), (0.3, 0.78, 0.38, 1),
                               rot=(0, 0, -20)),
                    self.shape("Collar", "Box", (0, 1.33, -0.02), (0.24, 0.06, 0.2), (0.95, 0.5, 0.15, 1))]
        look.append(self.shape("Base", "Cylinder", (0, 0.03, 0), (1.3, 0.03, 1.3), burst_colour, lit=False))
        burst = f"{name}Burst"
        take = self.obj("Take", comps=[
            {"type": "SphereCollider", "radius": 0.9, "isTrigger": True, "center": [0, 0.9, 0]},
            {"type": "ItemTriggle", "m_effect": f"#/{self.name}/Course/{burst}", "m_ItemType": kind,
             "m_DurTime": dur, "m_Height": height, "m_RoadId": road}])
        self.course.append(self.obj(name, (x, 0, z), children=look + [take]))
        self.course.append(self.obj(burst, (x, 1, z), active=False, comps=[{
            "type": "ParticleEffect", "duration": 0.2, "burstCount": 24, "rateOverTime": 0, "startLifetime": 0.6,
            "startSpeed": 4, "startSize": 0.25, "endSize": 0.05, "startColor": vec(burst_colour),
            "endColor": vec(burst_colour[:3] + (0,)), "spreadAngle": 180, "gravity": 2, "stopAction": "Disable"}]))
        self.pickups.append((kind, x, z, dur, height, road))

    # --- guards -----------------------------------------------------------------------------
    def group(self, kind, road, z, members, x=0.0, notice=6.0, attack=2.5, radius=2.0):
        """A guard group of `kind` on road `road`: members are (x, z, facing) around (x, z)."""
        name = self.uid({"ACTION": "Pack", "IDLE": "Sentries", "PATROL": "Patrol"}[kind])
        base = f"#/{self.name}/EnemyGroups/{name}"
        kids = [{"name": "Centre"}]
        refs = []
        for i, (mx, mz, face) in enumerate(members):
            g = f"Guard{i + 1}"
            kids.append({"template": "Enemy/Guard", "name": g,
                         "transform": {"position": vec((mx, 0, mz)), "rotation": vec((0, face, 0))}})
            refs.append(f"{base}/{g}:EnemyAi")
        self.groups.append(self.obj(name, (x, 0, z), comps=[{
            "type": "EnemyGroup", "m_groupType": kind, "m_kEnemyList": refs, "m_kEnemyChaseDistance": notice,
            "m_fAttackDistance": attack, "m_iRoadId": road, "m_kCirclePoint": f"{base}/Centre",
            "m_fCircleRadiu": radius}], children=kids))
        self.guards.append((kind, road, x, z, [(x + mx, z + mz) for mx, mz, _ in members], notice, radius))

    # --- the end ---------------------------------------------------------------------------
    def finish(self, z, hw):
        t = self.t
        checkers = []
        n = 8
        cw = 2 * hw / n
        for i in range(n):
            checkers.append(self.shape(f"Checker{i}", "Plane", (-hw + cw * (i + 0.5), 0.02, 0), (cw, 1, 1),
                                       (1, 1, 1, 1) if i % 2 == 0 else (0.12, 0.12, 0.14, 1)))
        self.course.append(self.obj("FinishLine", (0, 0, z), comps=[
            {"type": "BoxCollider", "size": vec((2 * hw + 1, 3, 1)), "isTrigger": True, "center": [0, 1.5, 0]},
            {"type": "EndTriggle"}], children=checkers))
        gate = [self.shape("PostL", "Box", (-hw + 0.4, 1.6, 0), (0.5, 3.2, 0.5), t["gate"]),
                self.shape("PostR", "Box", (hw - 0.4, 1.6, 0), (0.5, 3.2, 0.5), t["gate"]),
                self.shape("Banner", "Box", (0, 3.35, 0), (2 * hw - 0.3, 0.7, 0.3), t["banner"])]
        for i in range(5):
            gate.append(self.shape(f"Flag{i}", "Box", (-hw + 1.5 + i * (2 * hw - 3) / 4, 2.85, 0), (0.5, 0.4, 0.05),
                                   t["flags"][i % len(t["flags"])], rot=(0, 0, 45), lit=False))
        self.course.append(self.obj("FinishGate", (0, 0, z), children=gate))

    def photo_area(self, z, hw):
        t = self.t
        zc = z + 4
        self.course.append(self.obj("Stage", (0, 0, zc), children=[
            self.shape("Platform", "Cylinder", (0, 0.02, 0), (6.5, 0.02, 4.2), t["stage"]),
            self.shape("Rim", "Cylinder", (0, 0.012, 0), (6.9, 0.012, 4.6), t["stageRim"]),
            self.shape("Backdrop", "Box", (0, 2.2, 5.4), (2 * hw - 1.2, 4.4, 0.3), t["backdrop"]),
            self.shape("BackdropTrim", "Box", (0, 4.45, 5.4), (2 * hw - 0.9, 0.25, 0.4), t["banner"]),
            self.shape("Star", "Box", (0, 3.1, 5.2), (0.9, 0.9, 0.12), t["banner"], rot=(0, 0, 45), lit=False)]))
        self.wall("EndWall", -hw - WALL_THICK, hw + WALL_THICK, z + END_DEPTH, z + END_DEPTH + WALL_THICK)
        # The star (Others/StarAi) stands on the stage beside the photo spot, both facing down
        # the course, where the runner's capture camera and the end camera look back from.
        star = self.obj("StarAi", (SPOT_X + STAR_FROM_SPOT, 0, zc))
        star["template"] = "Others/StarAi"
        self.extra.append(star)
        confetti = []
        for i, colour in enumerate(((1, 0.4, 0.4, 1), (1, 0.9, 0.3, 1), (0.4, 0.9, 0.5, 1), (0.4, 0.7, 1, 1),
                                    (0.9, 0.5, 1, 1))):
            confetti.append(self.obj(f"Confetti{i}", (-3 + i * 1.5, 4.5, 0), comps=[{
                "type": "ParticleEffect", "looping": True, "duration": 1, "rateOverTime": 14,
                "startLifetime": 1.6, "startSpeed": 3, "startSize": 0.22, "endSize": 0.12,
                "startColor": vec(colour), "endColor": vec(colour[:3] + (0,)), "direction": [0, 1, 0],
                "spreadAngle": 50, "gravity": 3.5, "maxParticles": 40}]))
        self.extra.append(self.obj("EndEffect", (0, 0, zc), children=confetti, active=False))
        self.points = {
            "BasePoint": ((0, 0, -3), None), "StartPoint": ((0, 0, 0), None),
            "JumpBeginPoint": ((0, 0, z / 2), None), "JumpEndPoint": ((0, 0, z / 2 + 6), None),
            "CameraStartPoint": ((0, 9, -13), (30, 0, 0)),
            "PlayerCapturePoint": ((SPOT_X, 0, zc), (0, 180, 0)),
            # High in front of the stage, over its backdrop, so that the swing from the play
            # camera clears the finish gate.
            "EndCameraPoint": ((SPOT_X - 0.8, 6.6, zc + 5.6), (44, 180, 0)),
        }
        self.end_z = z

    # --- writing ---------------------------------------------------------------------------
    def props(self, z0, z1, every, maker):
        z = z0
        i = 0
        while z <= z1:
            for side, sign in (("L", -1), ("R", 1)):
                o = maker(self, sign, z, i)
                if o:
                    o["name"] = f"{o['name']}{side}{i}"
                    self.decor.append(o)
            z += every
            i += 1

    def build(self, plan):
        self.falls, self.blocks, self.extra = [], [], []
        self.joins, self.traps, self.pickups, self.groups, self.guards = [], [], [], [], []
        plan(self)
        self.check()
        pts = []
        for name, (p, r) in self.points.items():
            if name == "EndPoint":
                continue
            pts.append(self.obj(name, p, rot=r))
        end = self.obj("EndPoint", (0, 0, self.end_z), children=[self.obj("EndPointLight", (0, 4.5, 5), comps=[
            {"type": "Light", "lightType": "Point", "color": vec(self.t["endLight"]), "intensity": 1.3,
             "range": 16}])])
        pts.insert(2, end)
        p = f"#/{self.name}/Points/"
        look = [
            {"type": "RenderSettings", "ambientLight": vec(self.t["ambient"]), "fog": True,
             "fogColor": vec(self.t["sky"]), "fogStartDistance": self.t.get("fogStart", 45),
             "fogEndDistance": self.t.get("fogEnd", 140)},
            {"type": "LevelSky", "skyColor": vec(self.t["sky"])}]
        root = {
            "name": self.name,
            "components": [{
                "type": "SceneLevelData", "m_NavMesh": f"GameLv/{self.name}", "m_kLevelType": self.t["type"],
                "m_kBaseTra": p + "BasePoint", "m_kStartTra": p + "StartPoint", "m_kEndPoint": p + "EndPoint",
                "m_kJumpBeginPoint": p + "JumpBeginPoint", "m_kJumpEndPoint": p + "JumpEndPoint",
                "m_kCameraStartPoint": p + "CameraStartPoint", "m_EndCameraOffesetPosition": [0, 3, -4],
                "m_kPlayerCapturePoint": p + "PlayerCapturePoint", "m_kEndCameraPoint": p + "EndCameraPoint",
                "m_endEffect": f"#/{self.name}/EndEffect", "m_kCaptureAi": f"#/{self.name}/StarAi:StarAi"}],
            "children": [self.obj("Look", comps=look), self.obj("Course", children=self.course),
                         self.obj("Scenery", children=self.decor), self.obj("Points", children=pts)] + self.extra +
                        [{"name": "EnemyGroups", "children": self.groups} if self.groups else {"name": "EnemyGroups"}],
        }
        return root

    def check(self):
        """Fall zones clear of walls, and of crates just ahead of them; glides that land on
        their own road."""
        for kind, x, z, dur, height, road in self.pickups:
            if kind != "GLIDER":
                continue
            end = next(z1 for z0, z1, hw in self.sections if z0 <= z <= z1)
            assert z + GLIDE_SPEED * dur <= end - GLIDE_MARGIN, \
                f"{self.name}: the glider at z {z} comes down at z {z + GLIDE_SPEED * dur}, past its road's end {end}"
        for x0, x1, z in self.falls:
            hw = self.width_at(z)
            assert hw - max(abs(x0), abs(x1)) > FALL_CLEARANCE, f"{self.name}: fall at z {z} too near a wall"
            for b0, b1, bz in self.blocks:
                assert not (z < bz < z + 5.5 and b0 < x1 + 3 and b1 > x0 - 3), \
                    f"{self.name}: crates at z {bz} in the push of the fall at z {z}"

    def width_at(self, z):
        """Half the road's width at z; over a gap, the next road's."""
        for z0, z1, hw in self.sections:
            if z <= z1:
                return hw
        raise AssertionError(f"{self.name}: nothing under z {z}")


def course(level, sections):
    """Roads for [(z0, z1, hw), ...] in order, their corners, the land and the start wall."""
    level.sections = sections
    prev = None
    for z0, z1, hw in sections:
        level.road(z0, z1, hw)
        if prev is not None and abs(prev[0] - z0) < 1e-6:
            level.step(z0, prev[1], hw)
        elif prev is not None:
            # A gap: the road before ends at a kerb, the one after starts behind a wall.
            level.gap_edge(prev[0], prev[1])
            # The back wall spans the chasm, glass to glass: a narrower next road leaves no
            # way round it to the wrong side of that road's walls.
            wide = max(hw, prev[1])
            level.wall(level.uid("Back"), -wide - WALL_THICK, wide + WALL_THICK, z0 - WALL_THICK, z0, tall=False)
            level.chasm(prev[0], z0, wide)
        prev = (z1, hw)
    first = sections[0][2]
    level.wall("StartWall", -first - WALL_THICK, first + WALL_THICK, sections[0][0] - WALL_THICK, sections[0][0])
    level.ground(sections[0][0] - 20, sections[-1][1] + 40, [(a[1], b[0]) for a, b in zip(sections, sections[1:])
                                                              if b[0] - a[1] > 1e-6])


# --- scenery makers -------------------------------------------------------------------------
def cactus(lv, sign, z, i):
    t = lv.t
    x = sign * (9 + (i * 37 % 5))
    kids = [lv.shape("Stem", "Capsule", (0, 1.4, 0), (0.7, 1.4, 0.7), t["plant"], shadow=True),
            lv.shape("Arm", "Capsule", (0.55, 1.7, 0), (0.4, 0.55, 0.4), t["plant"]),
            lv.shape("ArmUp", "Capsule", (0.75, 2.2, 0), (0.36, 0.4, 0.36), t["plant"])]
    if i % 3 == 1:
        kids = [lv.shape("Rock", "Sphere", (0, 0.4, 0), (2.2, 1.2, 1.6), t["rock"], shadow=True)]
    return lv.obj("Cactus", (x, 0, z + (i * 13 % 7)), rot=(0, i * 47 % 360, 0), children=kids)


def pine(lv, sign, z, i):
    t = lv.t
    x = sign * (9 + (i * 29 % 6))
    s = 0.8 + (i * 7 % 5) * 0.12
    kids = [lv.shape("Trunk", "Cylinder", (0, 0.6, 0), (0.35, 0.6, 0.35), t["trunk"]),
            lv.shape("Low", "Sphere", (0, 1.7, 0), (2.2, 1.5, 2.2), t["plant"], shadow=True),
            lv.shape("Mid", "Sphere", (0, 2.7, 0), (1.6, 1.3, 1.6), t["plant"]),
            lv.shape("Top", "Sphere", (0, 3.5, 0), (1.0, 1.1, 1.0), t["snow"])]
    if i % 4 == 2:
        kids = [lv.shape("Bottom", "Sphere", (0, 0.6, 0), (1.3, 1.2, 1.3), t["snow"], shadow=True),
                lv.shape("Belly", "Sphere", (0, 1.5, 0), (0.95, 0.9, 0.95), t["snow"]),
                lv.shape("Head", "Sphere", (0, 2.2, 0), (0.6, 0.6, 0.6), t["snow"]),
                lv.shape("Nose", "Capsule", (0, 2.2, -0.35), (0.1, 0.12, 0.1), (1, 0.5, 0.1, 1), rot=(90, 0, 0))]
    return lv.obj("Tree", (x, 0, z + (i * 11 % 6)), scale=(s, s, s), children=kids)


def tower(lv, sign, z, i):
    t = lv.t
    x = sign * (12 + (i * 31 % 6))
    h = 6 + (i * 53 % 9)
    w = 4 + (i * 17 % 3)
    kids = [lv.shape("Block", "Box", (0, h / 2, 0), (w, h, w), t["building"])]
    for k in range(int(h // 2.5)):
        kids.append(lv.shape(f"Window{k}", "Box", (-sign * (w / 2 + 0.01), 1.5 + k * 2.3, 0), (0.05, 0.9, w * 0.6),
                             t["windows"][(i + k) % len(t["windows"])], lit=False))
    return lv.obj("Tower", (x, 0, z + (i * 7 % 5)), children=kids)


def lamp(lv, sign, z, i):
    if i % 2:
        return None
    t = lv.t
    kids = [lv.shape("Pole", "Cylinder", (0, 1.6, 0), (0.16, 1.6, 0.16), t["building"]),
            lv.shape("Bulb", "Sphere", (-sign * 0.3, 3.25, 0), (0.45, 0.3, 0.45), t["rail"], lit=False)]
    return lv.obj("Lamp", (sign * (WALL_THICK + lv.width_at(min(z, lv.sections[-1][1])) + 0.7), 0, z), children=kids)


def spire(lv, sign, z, i):
    t = lv.t
    x = sign * (9 + (i * 41 % 7))
    h = 2 + (i * 23 % 5)
    kids = [lv.shape("Rock", "Box", (0, h / 2, 0), (1.6, h, 1.6), t["rock"], rot=(0, 45, 0), shadow=True),
            lv.shape("Cap", "Box", (0, h, 0), (1.0, 0.6, 1.0), t["rock"], rot=(0, 20, 8))]
    if i % 2 == 0:
        kids.append(lv.shape("Lava", "Plane", (sign * -2.5, 0.02 - 0.4, 1), (3.5, 1, 6), t["lava"], lit=False))
    return lv.obj("Spire", (x, 0, z + (i * 13 % 6)), children=kids)


def pillar(lv, sign, z, i):
    t = lv.t
    return lv.obj("Pillar", (sign * 9, 0.75, z), scale=(1, 1.5, 1),
                  comps=[lv.mesh("Cylinder", t.get("pillarStone", t["plant"]), shadow=True)])


# --- the levels ------------------------------------------------------------------------------
THEMES = {
    2: {  # sunset desert: sand, terracotta, quicksand and dead wood
        "pad": (0.3, 0.85, 1, 1), "tool": (0.95, 0.55, 0.25, 1), "chasm": (0.45, 0.3, 0.2, 1),
        "type": "Normal", "floor": (0.8, 0.66, 0.44, 1), "floor2": (0.76, 0.61, 0.4, 1), "lane": (0.9, 0.8, 0.62, 1),
        "wall": (0.86, 0.5, 0.34, 1), "rail": (0.98, 0.86, 0.42, 1), "land": (0.72, 0.55, 0.36, 1),
        "oil": (0.36, 0.22, 0.1, 1), "oil2": (0.28, 0.16, 0.08, 1), "barrel": (0.42, 0.3, 0.22, 1),
        "log": (0.36, 0.22, 0.12, 1), "logEnd": (0.92, 0.8, 0.6, 1), "crate": (0.42, 0.24, 0.12, 1),
        "crate2": (0.36, 0.2, 0.1, 1), "hurdle": (0.55, 0.08, 0.06, 1), "hurdle2": (0.14, 0.1, 0.1, 1),
        "gate": (1, 1, 1, 1), "banner": (0.98, 0.58, 0.2, 1), "flags": [(1, 0.3, 0.3, 1), (0.3, 0.7, 1, 1),
                                                                          (1, 0.9, 0.3, 1)],
        "stage": (0.98, 0.92, 0.78, 1), "stageRim": (0.86, 0.5, 0.34, 1), "backdrop": (0.98, 0.7, 0.45, 1),
        "star": (0.98, 0.62, 0.78, 1), "plant": (0.36, 0.62, 0.32, 1), "rock": (0.7, 0.52, 0.38, 1),
        "sky": (0.99, 0.8, 0.6, 1), "ambient": (0.42, 0.38, 0.36, 1), "endLight": (1, 0.8, 0.55, 1),
    },
    3: {  # frozen pass: packed snow, deep blue slush and crates on it
        "pad": (0.3, 1, 0.8, 1), "tool": (0.95, 0.3, 0.3, 1), "chasm": (0.35, 0.5, 0.7, 1),
        "type": "Normal", "floor": (0.74, 0.8, 0.87, 1), "floor2": (0.69, 0.75, 0.83, 1), "lane": (0.45, 0.62, 0.85, 1),
        "wall": (0.55, 0.75, 0.92, 1), "rail": (0.95, 0.98, 1, 1), "land": (0.8, 0.84, 0.9, 1),
        "oil": (0.12, 0.22, 0.42, 1), "oil2": (0.08, 0.16, 0.34, 1), "barrel": (0.3, 0.45, 0.62, 1),
        "log": (0.42, 0.28, 0.2, 1), "logEnd": (0.95, 0.97, 1, 1), "crate": (0.16, 0.3, 0.55, 1),
        "crate2": (0.12, 0.24, 0.48, 1), "hurdle": (0.1, 0.25, 0.7, 1), "hurdle2": (0.7, 0.08, 0.1, 1),
        "gate": (0.85, 0.92, 1, 1), "banner": (0.25, 0.5, 0.95, 1), "flags": [(0.3, 0.8, 1, 1), (1, 1, 1, 1)],
        "stage": (0.95, 0.97, 1, 1), "stageRim": (0.4, 0.6, 0.9, 1), "backdrop": (0.7, 0.85, 1, 1),
        "star": (0.98, 0.62, 0.78, 1), "plant": (0.2, 0.45, 0.35, 1), "trunk": (0.4, 0.28, 0.2, 1),
        "snow": (0.85, 0.88, 0.93, 1),
        "sky": (0.78, 0.87, 0.97, 1), "ambient": (0.4, 0.43, 0.5, 1), "endLight": (0.8, 0.9, 1, 1),
        "fogStart": 40, "fogEnd": 120,
    },
    4: {  # neon night: dark asphalt, glowing rails, towers with lit windows
        "pad": (0.2, 1, 0.6, 1), "tool": (0.9, 0.9, 0.95, 1), "chasm": (0.05, 0.04, 0.1, 1),
        "type": "Normal", "floor": (0.26, 0.27, 0.34, 1), "floor2": (0.22, 0.23, 0.3, 1),
        "lane": (0.95, 0.85, 0.3, 1), "wall": (0.18, 0.18, 0.26, 1), "rail": (0.2, 0.95, 1, 1), "glowRail": True,
        "land": (0.14, 0.13, 0.2, 1), "oil": (0.55, 0.95, 0.25, 1), "oil2": (0.35, 0.75, 0.15, 1),
        "barrel": (0.9, 0.3, 0.6, 1), "log": (0.95, 0.55, 0.1, 1), "logEnd": (0.15, 0.15, 0.15, 1),
        "crate": (1, 0.75, 0.3, 1), "crate2": (0.9, 0.65, 0.25, 1), "hurdle": (1, 0.4, 0.8, 1),
        "hurdle2": (0.95, 0.95, 1, 1), "gate": (0.3, 0.3, 0.4, 1), "banner": (1, 0.3, 0.75, 1),
        "flags": [(0.2, 0.95, 1, 1), (1, 0.9, 0.3, 1)], "stage": (0.35, 0.3, 0.5, 1),
        "stageRim": (0.2, 0.95, 1, 1), "backdrop": (0.25, 0.2, 0.4, 1), "star": (0.98, 0.62, 0.78, 1),
        "plant": (0.3, 0.3, 0.4, 1), "building": (0.2, 0.2, 0.3, 1),
        "windows": [(1, 0.85, 0.4, 1), (0.3, 0.9, 1, 1), (1, 0.4, 0.8, 1), (0.25, 0.25, 0.35, 1)],
        "sky": (0.13, 0.1, 0.24, 1), "ambient": (0.42, 0.4, 0.56, 1), "endLight": (1, 0.5, 0.85, 1),
        "fogStart": 35, "fogEnd": 110,
    },
    5: {  # volcano: dark basalt, lava glow, molten slicks and pale fallen columns
        "pad": (0.3, 0.9, 1, 1), "tool": (0.85, 0.85, 0.88, 1), "chasm": (0.9, 0.3, 0.05, 1),
        "type": "Normal", "floor": (0.28, 0.23, 0.22, 1), "floor2": (0.24, 0.2, 0.19, 1), "lane": (1, 0.5, 0.15, 1),
        "wall": (0.25, 0.2, 0.2, 1), "rail": (1, 0.45, 0.1, 1), "glowRail": True, "land": (0.2, 0.15, 0.15, 1),
        "oil": (1, 0.5, 0.1, 1), "oil2": (1, 0.75, 0.2, 1), "barrel": (0.5, 0.2, 0.1, 1),
        "log": (0.8, 0.76, 0.72, 1), "logEnd": (0.75, 0.7, 0.66, 1), "crate": (0.75, 0.7, 0.66, 1),
        "crate2": (0.68, 0.63, 0.6, 1), "hurdle": (1, 0.75, 0.2, 1), "hurdle2": (1, 0.35, 0.1, 1),
        "gate": (0.3, 0.25, 0.24, 1), "banner": (1, 0.45, 0.1, 1), "flags": [(1, 0.8, 0.2, 1), (1, 0.3, 0.1, 1)],
        "stage": (0.5, 0.42, 0.4, 1), "stageRim": (1, 0.45, 0.1, 1), "backdrop": (0.35, 0.28, 0.27, 1),
        "star": (0.98, 0.62, 0.78, 1), "rock": (0.3, 0.24, 0.23, 1), "lava": (1, 0.42, 0.08, 1),
        "plant": (0.3, 0.24, 0.23, 1),
        "sky": (0.42, 0.24, 0.2, 1), "ambient": (0.5, 0.42, 0.4, 1), "endLight": (1, 0.6, 0.3, 1),
        "fogStart": 35, "fogEnd": 115,
    },
}

# The later levels take the first ones' looks in other colours: the same props, other light.
THEMES[6] = dict(THEMES[2], **{  # red canyon at dusk: rose sand, dark red rock, tar
    "floor": (0.78, 0.6, 0.52, 1), "floor2": (0.73, 0.55, 0.48, 1), "lane": (0.9, 0.76, 0.68, 1),
    "wall": (0.6, 0.26, 0.22, 1), "rail": (1, 0.78, 0.5, 1), "land": (0.62, 0.36, 0.3, 1), "chasm": (0.3, 0.12, 0.12, 1),
    "oil": (0.24, 0.1, 0.12, 1), "oil2": (0.17, 0.07, 0.09, 1), "barrel": (0.3, 0.3, 0.34, 1),
    "log": (0.3, 0.16, 0.1, 1), "crate": (0.3, 0.14, 0.2, 1), "crate2": (0.25, 0.11, 0.17, 1),
    "hurdle": (0.5, 0.06, 0.1, 1), "hurdle2": (0.12, 0.08, 0.1, 1), "pad": (0.4, 0.9, 1, 1),
    "banner": (0.85, 0.3, 0.45, 1), "backdrop": (0.9, 0.6, 0.6, 1), "stageRim": (0.6, 0.26, 0.22, 1),
    "plant": (0.3, 0.5, 0.3, 1), "rock": (0.55, 0.25, 0.2, 1),
    "sky": (0.72, 0.5, 0.62, 1), "ambient": (0.42, 0.34, 0.4, 1), "endLight": (1, 0.65, 0.6, 1),
    "fogStart": 40, "fogEnd": 125,
})
THEMES[7] = dict(THEMES[3], **{  # glacier at night: dark blue ice under glowing rails, pale slush
    "floor": (0.16, 0.2, 0.3, 1), "floor2": (0.13, 0.17, 0.26, 1), "lane": (0.3, 0.6, 0.9, 1),
    "wall": (0.12, 0.16, 0.26, 1), "rail": (0.4, 0.9, 1, 1), "glowRail": True, "land": (0.2, 0.24, 0.34, 1),
    "chasm": (0.03, 0.05, 0.1, 1), "oil": (0.55, 0.85, 0.95, 1), "oil2": (0.7, 0.92, 1, 1),
    "barrel": (0.9, 0.9, 0.95, 1), "log": (0.8, 0.6, 0.4, 1), "crate": (0.85, 0.9, 0.95, 1),
    "crate2": (0.75, 0.82, 0.9, 1), "hurdle": (1, 0.6, 0.2, 1), "hurdle2": (0.95, 0.95, 1, 1),
    "tool": (1, 0.6, 0.2, 1), "gate": (0.3, 0.4, 0.6, 1), "stage": (0.3, 0.36, 0.5, 1),
    "backdrop": (0.2, 0.26, 0.42, 1), "plant": (0.15, 0.3, 0.3, 1), "snow": (0.7, 0.76, 0.86, 1),
    "sky": (0.06, 0.08, 0.18, 1), "ambient": (0.36, 0.4, 0.55, 1), "endLight": (0.6, 0.8, 1, 1),
    "fogStart": 35, "fogEnd": 110,
})
THEMES[8] = dict(THEMES[4], **{  # the city by day: pale pavement, brick crates, dark oil
    "floor": (0.62, 0.63, 0.66, 1), "floor2": (0.57, 0.58, 0.61, 1), "lane": (1, 1, 1, 1),
    "wall": (0.45, 0.47, 0.52, 1), "rail": (1, 0.8, 0.2, 1), "glowRail": False, "land": (0.5, 0.52, 0.5, 1),
    "chasm": (0.2, 0.22, 0.26, 1), "oil": (0.1, 0.1, 0.14, 1), "oil2": (0.04, 0.04, 0.06, 1),
    "barrel": (0.2, 0.45, 0.8, 1), "log": (0.2, 0.15, 0.1, 1), "logEnd": (0.7, 0.55, 0.4, 1),
    "crate": (0.45, 0.2, 0.08, 1), "crate2": (0.38, 0.16, 0.06, 1), "hurdle": (0.5, 0.04, 0.04, 1),
    "hurdle2": (0.1, 0.1, 0.12, 1), "pad": (0.2, 0.8, 1, 1), "tool": (0.95, 0.3, 0.25, 1),
    "gate": (0.9, 0.9, 0.92, 1), "banner": (0.2, 0.45, 0.9, 1), "stage": (0.9, 0.9, 0.92, 1),
    "stageRim": (0.2, 0.45, 0.9, 1), "backdrop": (0.75, 0.85, 0.95, 1),
    "plant": (0.3, 0.55, 0.3, 1), "building": (0.72, 0.68, 0.62, 1),
    "windows": [(0.3, 0.45, 0.6, 1), (0.5, 0.7, 0.85, 1), (0.25, 0.3, 0.4, 1)],
    "sky": (0.7, 0.82, 0.95, 1), "ambient": (0.45, 0.45, 0.48, 1), "endLight": (1, 0.95, 0.8, 1),
    "fogStart": 45, "fogEnd": 140,
})
THEMES[9] = dict(THEMES[5], **{  # ash fields: pale ash, green fire, black tar
    "floor": (0.62, 0.6, 0.58, 1), "floor2": (0.57, 0.55, 0.53, 1), "lane": (0.4, 1, 0.35, 1),
    "wall": (0.3, 0.3, 0.3, 1), "rail": (0.4, 1, 0.35, 1), "land": (0.4, 0.4, 0.38, 1),
    "chasm": (0.25, 0.8, 0.2, 1), "oil": (0.08, 0.12, 0.06, 1), "oil2": (0.03, 0.05, 0.02, 1),
    "barrel": (0.3, 0.5, 0.2, 1), "log": (0.2, 0.16, 0.14, 1), "logEnd": (0.6, 0.56, 0.52, 1),
    "crate": (0.3, 0.15, 0.1, 1), "crate2": (0.25, 0.12, 0.08, 1), "hurdle": (0.5, 0.1, 0.05, 1),
    "hurdle2": (0.1, 0.08, 0.08, 1), "tool": (0.95, 0.95, 0.9, 1), "gate": (0.35, 0.35, 0.33, 1),
    "banner": (0.35, 0.85, 0.3, 1), "stage": (0.7, 0.68, 0.65, 1), "stageRim": (0.35, 0.85, 0.3, 1),
    "backdrop": (0.45, 0.44, 0.42, 1), "rock": (0.35, 0.34, 0.33, 1), "lava": (0.4, 1, 0.3, 1),
    "plant": (0.35, 0.34, 0.33, 1),
    "sky": (0.55, 0.58, 0.52, 1), "ambient": (0.45, 0.46, 0.42, 1), "endLight": (0.6, 1, 0.5, 1),
    "fogStart": 35, "fogEnd": 115,
})
THEMES[10] = dict(THEMES[3], **{  # meadow temple: grass, stone pillars, trees in blossom, mud
    "floor": (0.45, 0.68, 0.36, 1), "floor2": (0.41, 0.63, 0.33, 1), "lane": (0.85, 0.95, 0.7, 1),
    "wall": (0.78, 0.74, 0.64, 1), "rail": (0.95, 0.92, 0.82, 1), "land": (0.36, 0.56, 0.3, 1),
    "chasm": (0.2, 0.4, 0.7, 1), "oil": (0.16, 0.1, 0.05, 1), "oil2": (0.1, 0.06, 0.03, 1),
    "barrel": (0.5, 0.35, 0.2, 1), "log": (0.25, 0.15, 0.08, 1), "logEnd": (0.8, 0.7, 0.5, 1),
    "crate": (0.3, 0.16, 0.08, 1), "crate2": (0.25, 0.13, 0.06, 1), "hurdle": (0.55, 0.05, 0.1, 1),
    "hurdle2": (0.1, 0.08, 0.1, 1), "pad": (0.3, 0.8, 1, 1), "tool": (0.95, 0.45, 0.2, 1),
    "gate": (0.95, 0.92, 0.82, 1), "banner": (0.9, 0.35, 0.55, 1), "flags": [(1, 0.6, 0.75, 1), (1, 1, 1, 1)],
    "stage": (0.95, 0.92, 0.82, 1), "stageRim": (0.9, 0.35, 0.55, 1), "backdrop": (1, 0.8, 0.86, 1),
    "plant": (0.25, 0.5, 0.25, 1), "trunk": (0.4, 0.28, 0.18, 1), "snow": (1, 0.72, 0.82, 1),
    "pillarStone": (0.85, 0.82, 0.75, 1),
    "sky": (0.7, 0.88, 1, 1), "ambient": (0.45, 0.46, 0.44, 1), "endLight": (1, 0.85, 0.9, 1),
    "fogStart": 45, "fogEnd": 140,
})


def level2(lv):
    """Desert: wide, and the first level that asks for a choice: two crate walls with their
    way round at a side and two crates in the middle lane, each with a trap pad behind it;
    quicksand, logs and crates between. The way round each is open to the eye two tiles
    ahead."""
    L = 290
    course(lv, [(-8, 138, 6), (150, L + END_DEPTH, 5.2)])
    lv.oil(-2.6, 22, 5, 4)
    lv.crates(2.8, 36)
    lv.hurdle(0, 48, 12)
    lv.crate_wall(64, [(-6, -2.4)])  # the way is left
    lv.oil(3.6, 82, 4.4, 5)
    lv.log(0, 90, 3.6)
    lv.shielded_trap(104, 3)
    lv.oil(-4.2, 108, 3, 3)
    lv.hurdle(0, 120, 12)
    lv.pad(134, 6, 160)
    lv.oil(0, 170, 5, 5)
    lv.crates(2.4, 184)
    lv.crates(-2.4, 196)
    lv.crate_wall(212, [(1.6, 5.2)])  # the way is right
    lv.hurdle(0, 228, 10.4)
    lv.oil(-2.8, 240, 4.4, 4)
    lv.shielded_trap(254, 3)
    lv.log(0, 270, 3.2)
    lv.pickup("SHIRT", 0, 150 + 28, 6)
    lv.pickup("GLIDER", -4.2, 30, 1.5, height=2.5)
    lv.pickup("SHIELD", 3.6, 96, 5)
    lv.group("ACTION", 1, -7, [(-2.5, 0, 0), (2.5, 0, 0)])
    lv.group("ACTION", 2, 151, [(-2, 0, 0), (2, 0, 0)])
    lv.group("IDLE", 2, 246, [(-0.6, 0, 180), (0.6, 0.5, 180)], notice=2.6)
    lv.finish(L, 5.2)
    lv.photo_area(L, 5.2)
    lv.props(0, L, 16, cactus)


def level3(lv):
    """Ice: a carrier over the first crevasse, a narrow ice bridge with a trap pad in its
    middle, a pad over the second; crate walls with a trap pad behind, trap pads beside slush,
    and a pack that comes across the last road at the runner."""
    L = 320
    course(lv, [(-8, 104, 6), (120, 186, 4.2), (200, L + END_DEPTH, 6)])
    lv.oil(-3, 20, 5, 4)
    lv.hurdle(0, 34, 12)
    lv.crate_wall(48, [(2.6, 6)])  # the way is right
    lv.log(0, 68, 3.6)
    lv.oil(-3.4, 80, 4.6, 5)
    lv.shielded_trap(92, 3)
    lv.oil(3.9, 92, 3.2, 3)  # the way is left
    lv.fly_tool(101, 130, 6)
    lv.oil(1.6, 140, 4.8, 4)
    lv.crates(-2.2, 150, 2.4)
    lv.crates(-2.4, 162, 2.4)
    lv.crates(2.2, 172, 2.4)
    lv.oil(-2.2, 178, 3.6, 3)
    lv.pad(183, 4.2, 210)
    lv.oil(2.4, 218, 4.4, 4)
    lv.crate_wall(232, [(-6, -2.6)])  # the way is left
    lv.hurdle(0, 262, 12)
    lv.shielded_trap(280, 3)
    lv.oil(-4, 282, 3.6, 4)  # the way is right
    lv.oil(3.4, 298, 4.2, 5)
    lv.oil(-3.4, 304, 4.2, 5)
    lv.pickup("SHIELD", -2, 26, 5)
    lv.pickup("GLIDER", -4, 62, 1.5, height=2.5)
    lv.pickup("SHIRT", 0, 250, 6)
    lv.group("ACTION", 1, -7, [(-2.5, 0, 0), (0, -1, 0), (2.5, 0, 0)])
    lv.group("IDLE", 1, 74, [(-4.8, 0, 180)], notice=2.4)
    lv.group("ACTION", 2, 121, [(-1.5, 0, 0), (1.5, 0, 0)])
    lv.group("ACTION", 3, 201, [(-2, 0, 0), (2, 0, 0)])
    lv.group("ACTION", 3, 272, [(0, 0, 180), (0.6, 1.2, 180)], x=5)  # comes across at the runner
    lv.finish(L, 6)
    lv.photo_area(L, 6)
    lv.props(0, L, 13, pine)


def level4(lv):
    """Neon night: a pad and a carrier between three roads; trap pads in the middle lane
    beside slicks, crate walls with a trap pad behind, a trap pad beside the good one, and
    packs that come across the road at the runner."""
    L = 350
    course(lv, [(-8, 116, 5.6), (130, 236, 6.2), (248, L + END_DEPTH, 5)])
    lv.oil(-2.2, 18, 5, 4)
    lv.crates(2.6, 30)
    lv.shielded_trap(44, 3)
    lv.oil(3.8, 44, 3.2, 3)  # the way is left
    lv.oil(2.4, 60, 5, 5)
    lv.crates(-2.8, 72)
    lv.crate_wall(84, [(2.6, 5.6)])  # the way is right
    lv.hurdle(0, 104, 11.2)
    lv.pad(112, 5.6, 140)
    lv.log(0, 150, 5)
    lv.oil(-3.6, 162, 4.6, 6)
    lv.oil(3.6, 162, 4.6, 6)
    lv.crates(0, 180, 3.6)
    lv.crate_wall(196, [(-6.2, -2.8)])  # the way is left
    lv.hurdle(0, 214, 12.4)
    lv.log(0, 226, 5)
    lv.fly_tool(233, 258, 6.2)
    lv.crates(-2.2, 268)
    lv.oil(2.2, 280, 4.8, 4)
    lv.shielded_trap(294, 3)
    lv.crates(2.2, 306)
    lv.hurdle(0, 316, 10)
    lv.crate_wall(326, [(-5, -1.8)])  # the way is left
    lv.pickup("SHIELD", 1.5, 12, 5)
    lv.pickup("GLIDER", -4.2, 186, 1.5, height=2.5)
    lv.pickup("SHIRT", -1.5, 262, 6)
    lv.group("ACTION", 1, -7, [(-2.5, 0, 0), (0, -1, 0), (2.5, 0, 0)])
    lv.group("PATROL", 1, 100, [(0, 0, 180), (0.3, 1, 180)], x=-3.6, notice=2, radius=1.2)
    lv.group("ACTION", 2, 131, [(-2, 0, 0), (2, 0, 0), (0, -1, 0)])
    lv.group("ACTION", 3, 249, [(-2, 0, 0), (2, 0, 0)])
    lv.finish(L, 5)
    lv.photo_area(L, 5)
    lv.props(0, L + 20, 18, tower)
    lv.props(0, L, 12, lamp)


def level5(lv):
    """Volcano: long, narrow at the end, tar everywhere, two pads and two trap pads beside
    them, trap pads in the middle lane and behind crate walls, packs on every road that come
    across at the runner."""
    L = 390
    course(lv, [(-8, 126, 5.4), (140, 256, 6), (270, L + END_DEPTH, 4.4)])
    lv.oil(2.3, 16, 4.6, 4)
    lv.crates(-2.6, 28)
    lv.shielded_trap(40, 3)
    lv.oil(-3.8, 40, 3, 3)  # the way is right
    lv.oil(-2.5, 56, 4.6, 5)
    lv.crates(2.6, 66)
    lv.crate_wall(78, [(-5.4, -2.2)])  # the way is left
    lv.oil(2.5, 98, 4.6, 5)
    lv.log(0, 110, 3.6)
    lv.pad(122, 5.4, 150)
    lv.crates(-3.6, 158, 2.4)
    lv.crates(3.6, 158, 2.4)
    lv.oil(-2, 170, 4, 4)
    lv.crate_wall(184, [(2.6, 6)])  # the way is right
    lv.pad(200, 6, None, kind="Hard", x=-4.2, w=2.2)
    lv.crates(0, 214, 3.2)
    lv.log(0, 228, 4.8)
    lv.oil(0, 242, 6, 4)
    lv.pad(252, 6, 280)
    lv.oil(1.8, 290, 4.6, 4)
    lv.crates(-1.9, 302, 2.4)
    lv.shielded_trap(316, 2.6)
    lv.oil(-1.8, 330, 4.6, 4)
    lv.hurdle(0, 340, 8.8)
    lv.pad(348, 4.4, None, kind="Hard", x=3.4, w=1.2)
    lv.crate_wall(360, [(-4.4, -1.4)])  # the way is left
    lv.crates(1.9, 378, 2.4)
    lv.pickup("SHIRT", -1.5, 10, 5)
    lv.pickup("SHIELD", 0, 164, 4)
    lv.pickup("GLIDER", 3.6, 222, 1.2, height=2.5)
    lv.group("ACTION", 1, -7, [(-2.5, 0, 0), (0, -1, 0), (2.5, 0, 0)])
    lv.group("ACTION", 1, 60, [(0, 0, 180), (0.3, 1.2, 180)], x=4.4)  # comes across at the runner
    lv.group("ACTION", 2, 141, [(-2.5, 0, 0), (0, -1, 0), (2.5, 0, 0)])
    lv.group("IDLE", 2, 206, [(4.8, 0, 180), (4.8, 2, 180)], notice=3)
    lv.group("ACTION", 3, 271, [(-1.8, 0, 0), (1.8, 0, 0)])
    lv.group("ACTION", 3, 322, [(0, 0, 180)], x=-3.4)  # comes across at the runner
    lv.finish(L, 4.4)
    lv.photo_area(L, 4.4)
    lv.props(0, L + 20, 14, spire)


def level6(lv):
    """Red canyon: two roads over one pad; trap pads beside tar and crates, crate walls with
    a trap pad behind, a pack at each road's side that comes across at the runner."""
    L = 300
    course(lv, [(-8, 120, 5.6), (134, L + END_DEPTH, 5.6)])
    lv.crates(2.6, 16)
    lv.oil(-2.4, 28, 4.4, 4)
    lv.shielded_trap(42, 3)
    lv.oil(3.7, 42, 3, 3)  # the way is left
    lv.log(0, 56, 3.4)
    lv.crate_wall(70, [(-5.6, -2.4)])  # the way is left
    lv.oil(-3.4, 90, 3.6, 4)
    lv.oil(3.4, 90, 3.6, 4)
    lv.hurdle(0, 102, 11.2)
    lv.pad(116, 5.6, 144)
    lv.crates(-2.6, 152)
    lv.oil(2.4, 162, 4.4, 4)
    lv.crate_wall(176, [(-5.6, -2.2)])  # the way is left
    lv.hurdle(0, 196, 11.2)
    lv.shielded_trap(212, 3)
    lv.log(0, 228, 3.4)
    lv.oil(-2.4, 242, 4.4, 4)
    lv.crate_wall(256, [(2.2, 5.6)])  # the way is right
    lv.crates(2.8, 278, 2.4)
    lv.pickup("SHIELD", 3.6, 58, 5)
    lv.pickup("SHIRT", -3.6, 200, 6)
    lv.group("ACTION", 1, -7, [(-2.5, 0, 0), (2.5, 0, 0)])
    lv.group("ACTION", 1, 96, [(0, 0, 180), (0.4, 1.2, 180)], x=4.4)  # comes across at the runner
    lv.group("ACTION", 2, 135, [(-2, 0, 0), (2, 0, 0)])
    lv.group("ACTION", 2, 236, [(0, 0, 180), (0.4, 1.2, 180)], x=-4.4)  # comes across at the runner
    lv.finish(L, 5.6)
    lv.photo_area(L, 5.6)
    lv.props(0, L, 15, cactus)


def level7(lv):
    """Glacier at night: a carrier and a pad between three roads, the last one narrow; walls
    with trap pads behind, trap pads beside slush, packs that come across."""
    L = 330
    course(lv, [(-8, 100, 5.2), (114, 200, 5.2), (214, L + END_DEPTH, 4.6)])
    lv.oil(2.4, 14, 4.4, 4)
    lv.crates(2.6, 26)
    lv.crate_wall(40, [(-5.2, -1.8)])  # the way is left
    lv.log(0, 60, 3)
    lv.shielded_trap(74, 3)
    lv.oil(-3.6, 74, 3, 3)  # the way is right
    lv.hurdle(0, 86, 10.4)
    lv.fly_tool(97, 124, 5.2)
    lv.crates(2.6, 132)
    lv.oil(-2.4, 142, 4.4, 4)
    lv.crate_wall(156, [(1.8, 5.2)])  # the way is right
    lv.crates(0, 176, 2.6)
    lv.oil(-3.4, 188, 3, 3)
    lv.oil(3.4, 188, 3, 3)
    lv.pad(196, 5.2, 222)
    lv.crates(-2.4, 232)
    lv.oil(2.2, 244, 4, 4)
    lv.shielded_trap(258, 3)
    lv.hurdle(0, 268, 9.2)
    lv.oil(2.2, 276, 3.6, 3)
    lv.crate_wall(284, [(-4.6, -1.4)])  # the way is left
    lv.oil(2.2, 304, 4, 4)
    lv.crates(-2.2, 314, 2.4)
    lv.pickup("SHIELD", -3.4, 52, 5)
    lv.pickup("GLIDER", 3.4, 136, 1.2, height=2.5)
    lv.pickup("SHIRT", 2.8, 236, 6)
    lv.group("ACTION", 1, -7, [(-2.5, 0, 0), (0, -1, 0), (2.5, 0, 0)])
    lv.group("ACTION", 2, 115, [(-2, 0, 0), (2, 0, 0)])
    lv.group("ACTION", 2, 150, [(0, 0, 180), (0.4, 1.2, 180)], x=4)  # comes across at the runner
    lv.group("ACTION", 3, 215, [(-1.8, 0, 0), (1.8, 0, 0)])
    lv.group("ACTION", 3, 276, [(0, 0, 180), (0.4, 1.2, 180)], x=-3.8)  # comes across at the runner
    lv.finish(L, 4.6)
    lv.photo_area(L, 4.6)
    lv.props(0, L, 13, pine)


def level8(lv):
    """The city by day: two pads between three roads, the second beside a trap pad; trap
    pads beside crates and oil, walls with trap pads behind and narrow ways round them, oil
    before the second pad, packs across on every road, two on the first."""
    L = 340
    course(lv, [(-8, 110, 6), (124, 230, 5), (244, L + END_DEPTH, 6)])
    lv.crates(-2.8, 14)
    lv.oil(2.6, 26, 4.8, 4)
    lv.shielded_trap(40, 3)
    lv.crates(4.4, 40, 2.4)  # the way is left
    lv.hurdle(0, 52, 12)
    lv.oil(-2.6, 58, 4.4, 4)
    lv.crate_wall(68, [(2.8, 6)])  # the way is right
    lv.log(0, 88, 3.6)
    lv.oil(-3.4, 98, 4, 4)
    lv.pad(106, 6, 134)
    lv.crates(2.4, 142)
    lv.oil(-2.2, 152, 4.4, 4)
    lv.shielded_trap(166, 3)
    lv.oil(3.6, 166, 2.4, 3)  # the way is left
    lv.crates(2.4, 178)
    lv.crate_wall(192, [(-5, -2.2)])  # the way is left
    lv.hurdle(0, 210, 10)
    lv.oil(1.2, 219, 7.6, 3)  # oil before the pad, its way round at the left
    lv.pad(226, 5, 254, x=-1.6, w=6.8)
    lv.trap(3.4, 226, 3.2)  # beside the good pad
    lv.oil(-2.4, 262, 4.4, 4)
    lv.crate_wall(276, [(2.6, 6)])  # the way is right
    lv.crates(-3.6, 296, 2.4)
    lv.crates(3.6, 296, 2.4)
    lv.shielded_trap(310, 3)
    lv.oil(-4, 310, 3.4, 3)  # the way is right
    lv.hurdle(0, 322, 12)
    lv.pickup("SHIELD", -3.6, 60, 5)
    lv.pickup("SHIRT", 3.4, 184, 6)
    lv.pickup("GLIDER", -4, 290, 1.2, height=2.5)
    lv.group("ACTION", 1, -7, [(-2.5, 0, 0), (0, -1, 0), (2.5, 0, 0)])
    lv.group("ACTION", 1, 82, [(0, 0, 180), (0.4, 1.2, 180)], x=-4.4)  # comes across at the runner
    lv.group("ACTION", 2, 125, [(-2, 0, 0), (2, 0, 0)])
    lv.group("ACTION", 2, 206, [(0, 0, 180), (0.4, 1.2, 180)], x=3.8)  # comes across at the runner
    lv.group("ACTION", 3, 245, [(-2, 0, 0), (2, 0, 0)])
    lv.group("ACTION", 3, 302, [(0, 0, 180), (0.4, 1.2, 180)], x=4.6)  # comes across at the runner
    lv.finish(L, 6)
    lv.photo_area(L, 6)
    lv.props(0, L + 20, 18, tower)
    lv.props(0, L, 12, lamp)


def level9(lv):
    """Ash fields: narrower roads, a pad and a carrier; two choices on every road, a chicane
    of two crate walls on the second and third, and packs that come across at the runner."""
    L = 370
    course(lv, [(-8, 120, 5), (134, 246, 5.4), (260, L + END_DEPTH, 4.4)])
    lv.oil(2.2, 14, 4.4, 4)
    lv.shielded_trap(26, 3)
    lv.oil(2.2, 40, 4.4, 4)
    lv.crate_wall(54, [(-5, -1.8)])  # the way is left
    lv.oil(2.2, 74, 4.4, 4)
    lv.crates(-2.4, 84)
    lv.shielded_trap(98, 3)
    lv.oil(3.6, 98, 2.8, 3)  # the way is left
    lv.hurdle(0, 108, 10)
    lv.pad(116, 5, 144)
    lv.crates(2.4, 152)
    lv.oil(-2.2, 162, 4.4, 4)
    lv.crate_wall(176, [(2, 5.4)])  # the way is right, then at once left
    lv.crate_wall(188, [(-5.4, -2.2)])
    lv.log(0, 198, 3.4)
    lv.shielded_trap(210, 3)
    lv.oil(-3.8, 210, 2.8, 3)  # the way is right
    lv.crates(-3.4, 222, 2.2)
    lv.crates(3.4, 222, 2.2)
    lv.hurdle(0, 234, 10.8)
    lv.fly_tool(243, 268, 5.4)
    lv.crates(-2.2, 278, 2.4)
    lv.oil(2, 288, 4, 4)
    lv.crate_wall(302, [(-4.4, -1.4)])  # the way is left, then at once right
    lv.crate_wall(314, [(1.4, 4.4)])
    lv.hurdle(0, 324, 8.8)
    lv.shielded_trap(336, 3)
    lv.oil(-2.2, 348, 4, 4)
    lv.crates(2.2, 358, 2.4)
    lv.pickup("SHIELD", 3.4, 46, 5)
    lv.pickup("SHIRT", -3.6, 190, 6)
    lv.pickup("GLIDER", 3.4, 296, 1, height=2.5)
    lv.group("ACTION", 1, -7, [(-2.5, 0, 0), (0, -1, 0), (2.5, 0, 0)])
    lv.group("ACTION", 1, 112, [(0, 0, 180), (0.4, 1.2, 180)], x=4)  # comes across at the runner
    lv.group("ACTION", 2, 135, [(-2, 0, 0), (0, -1, 0), (2, 0, 0)])
    lv.group("ACTION", 3, 261, [(-1.8, 0, 0), (1.8, 0, 0)])
    lv.group("ACTION", 3, 350, [(0, 0, 180), (0.4, 1.2, 180)], x=3.4)  # comes across at the runner
    lv.finish(L, 4.4)
    lv.photo_area(L, 4.4)
    lv.props(0, L + 20, 14, spire)


def level10(lv):
    """Meadow temple, the longest: narrow roads, a chicane of two crate walls, oil before the
    first pad and a trap pad beside it, packs waiting behind crate walls and packs across on
    every road."""
    L = 380
    course(lv, [(-8, 110, 5), (124, 240, 4.6), (254, L + END_DEPTH, 4.4)])
    lv.crates(2.4, 12)
    lv.shielded_trap(24, 3)
    lv.oil(-3.6, 24, 2.8, 3)  # the way is right
    lv.oil(-2.2, 36, 4, 4)
    lv.crate_wall(50, [(2.2, 5)])  # the way is right, then at once left
    lv.crate_wall(62, [(-5, -2.2)])
    lv.oil(2.2, 76, 5, 4)
    lv.crate_wall(88, [(1.8, 5)])  # the way is right
    lv.oil(-1.6, 99, 6.8, 4)  # oil before the pad but on its way
    lv.pad(106, 5, 134, x=1.4, w=7.2)
    lv.trap(-3.6, 106, 2.8)  # beside the good pad
    lv.crates(-2.2, 142, 2.4)
    lv.oil(2, 152, 4, 4)
    lv.shielded_trap(166, 3)
    lv.crates(3.5, 166, 2.2)  # the way is left
    lv.hurdle(0, 178, 9.2)
    lv.crate_wall(192, [(-4.6, -1.8)])  # the way is left; sentries wait behind the rest
    lv.oil(-3, 212, 3, 3)
    lv.oil(3, 212, 3, 3)
    lv.shielded_trap(224, 3)
    lv.pad(236, 4.6, 264)
    lv.oil(2, 272, 4, 4)
    lv.crates(-2.2, 282, 2.4)
    lv.crate_wall(296, [(1.4, 4.4)])  # the way is right, then at once left
    lv.crate_wall(308, [(-4.4, -1.4)])
    lv.log(0, 320, 1.8)
    lv.shielded_trap(330, 3)
    lv.oil(3.3, 330, 2.2, 3)  # the way is left
    lv.hurdle(0, 342, 8.8)
    lv.crate_wall(354, [(-4.4, -1.8)])  # the way is left
    lv.pickup("SHIELD", -3.4, 62 + 8, 5)
    lv.pickup("SHIRT", 3, 186, 6)
    lv.group("ACTION", 1, -7, [(-2.5, 0, 0), (0, -1, 0), (2.5, 0, 0)])
    lv.group("ACTION", 1, 100, [(0, 0, 180), (0.4, 1.2, 180)], x=-3.8)  # comes across at the runner
    lv.group("ACTION", 2, 125, [(-1.8, 0, 0), (0, -1, 0), (1.8, 0, 0)])
    lv.group("IDLE", 2, 197.5, [(0, 0, 180), (1.2, 0.6, 180)], x=1, notice=3)  # behind the wall
    lv.group("ACTION", 2, 204, [(0, 0, 180), (0.4, 1.2, 180)], x=3.6)  # comes across at the runner
    lv.group("ACTION", 3, 255, [(-1.8, 0, 0), (1.8, 0, 0)])
    lv.group("ACTION", 3, 342, [(0, 0, 180), (0.4, 1.2, 180)], x=-3.4)  # comes across at the runner
    lv.finish(L, 4.4)
    lv.photo_area(L, 4.4)
    lv.props(0, L, 12, pillar)
    lv.props(6, L, 17, pine)


PLANS = {2: level2, 3: level3, 4: level4, 5: level5, 6: level6, 7: level7, 8: level8, 9: level9, 10: level10}


def main(numbers):
    for n in numbers:
        lv = Level(n, THEMES[n])
        root = lv.build(PLANS[n])
        content_kit.write_json(os.path.join(HERE, f"NewGameLv_{n}.json"), root)


if __name__ == "__main__":
    main([int(a) for a in sys.argv[1:]] or sorted(PLANS))
