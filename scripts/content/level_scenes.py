#!/usr/bin/env python3
"""Writes the level scenes, one per biome (and the tutorial and special level), from the layout table
below: content/scenes/levels/<scene>.json.

A layout is the path's centre line (points on the ground, x across the screen, z away from the
camera; every leg runs along x or z), its width, where the chest stands, the stands beside the path
(a fixed stand faces the nearest point of the path; the rail stand rides rails across one leg), and
the camera's x. From it every scene gets the same parts:

  Main Camera, ParticleCamera   46 m up, 14 m behind the start, looking down at 60 degrees
  Ground                        the walkable ground: one box per leg, each reaching half the width
                                past its ends so that the corners are filled; the navigation mesh
                                is built from these alone
  Field                         a box under and beside the path (30 m around it), 5 cm lower, so a
                                skill tapped beside the path still aims; it is not walkable
  SpawnArea1, SpawnArea2        where the crowd appears, just after the start
  Chest                         the reward chest, with the point the crowd is pushed towards
  Spawner, Roster, WeaponController, TargetManager, the stands and the rails

The screen shows about x = camera x +- 13 m near the start and +- 18 m 30 m up the path, and z from
-2 (under the weapon bar) to about 44 (under the HUD): layouts keep inside that.

  scripts/content/level_scenes.py           write the files
  scripts/content/level_scenes.py --check   write nothing; exit 1 if a file differs
"""

import argparse
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "content/scenes/levels"

# The weapons every stand may carry, by prefix, with the item names of their stand elements.
WEAPONS = [
    ("knife", "Knife"), ("cannon", "Cannon"), ("balista", "Balista"), ("rocket", "Rocket"),
    ("minigun", "Minigun"), ("bomber", "Bomber"), ("hummer", "Hummer"), ("icetower", "Icetower"),
    ("tesla", "Tesla"), ("firetower", "Firetower"), ("crystal", "Crystal"), ("dragon", "Dragon"),
    ("flower", "Flower"), ("sword", "Sword"), ("doll", "Doll"), ("scorpion", "Scorpion"),
    ("stuntower", "StunTower"), ("timeweapon", "TimeWeapon"), ("hex", "Hex"), ("stonehead", "Stonehead"),
    ("bomb", "Bomb"),
]

# The first layouts were drawn as boxes: they keep them, as their levels' balance was tuned on them.
# `mirror` flips a layout left to right.
FIRST_BOXES = [((0, -0.5, 16), (10, 1, 36)), ((-8, -0.5, 30), (26, 1, 8))]

# scene: layout. `path`/`width` or `boxes`; `chest` (x, z) and `next` (the push point, relative);
# `rail` (z of the rail across the first leg); `stands`: (x, z) of the fixed stands, optionally with
# a rotation (degrees about y, else facing the path) and fields for the stand's WeaponsManager.
LAYOUTS = {
    # The first four, the tutorial and the special level: a straight start, then a turn to the chest.
    "robots": {"boxes": FIRST_BOXES, "camera": -4, "start": (0, -2), "width": 10,
               "chest": (-14, 30), "next": (-5, 0), "rail": (12, -6.5, 6.5),
               "stands": [(-3, 39, 180), (-11, 19, 45, {"avoidLevel": 2})]},
    "ducks": {"mirror": "robots", "drop": {"avoidLevel"}},
    "vegetables": {"same": "robots", "drop": {"avoidLevel"}},
    "city": {"mirror": "robots", "drop": {"avoidLevel"}},
    "special": {"same": "robots", "drop": {"avoidLevel"}},
    "tutorial": {"mirror": "robots", "drop": {"avoidLevel"}, "tutorialLocks": [False, True, True]},
    # The other biomes, each with a path of its own.
    "abstract": {"path": [(0, -2), (0, 36)], "width": 10, "camera": 0, "chest": (0, 31), "next": (0, 5),
                 "rail": 12, "stands": [(-9, 20), (9, 28)]},
    "water": {"path": [(-6, -2), (-6, 18), (8, 18), (8, 34), (-8, 34)], "width": 8, "camera": 0,
              "chest": (-9, 34), "next": (-5, 0), "rail": 12, "stands": [(1, 26), (-14, 24), (10, 5)]},
    "kitchen": {"path": [(-8, -2), (-8, 30), (8, 30), (8, 8)], "width": 8, "camera": 0, "chest": (8, 11),
                "next": (0, -5), "rail": 12, "stands": [(0, 18), (0, 38)]},
    "darkforest": {"path": [(8, -2), (8, 18), (-8, 18), (-8, 30), (6, 30), (6, 40)], "width": 7,
                   "camera": 0, "chest": (6, 38), "next": (0, 5), "rail": 12,
                   "stands": [(0, 24), (0, 10), (-2, 36)]},
    "honey": {"path": [(0, -2), (0, 24), (-14, 24)], "width": 12, "camera": -4, "chest": (-15, 24),
              "next": (-5, 0), "rail": 12, "stands": [(10, 16), (-8, 35), (-12, 12)]},
    "prison": {"path": [(-8, -2), (-8, 34), (10, 34), (10, 18)], "width": 6, "camera": 1, "chest": (10, 21),
               "next": (0, -5), "rail": 12, "stands": [(0, 26), (0, 12), (16, 30)]},
    "middleage": {"path": [(10, -2), (10, 26), (-10, 26), (-10, 40)], "width": 8, "camera": 0,
                  "chest": (-10, 37), "next": (0, 5), "rail": 12, "stands": [(0, 18), (-2, 34), (-2, 12)]},
    "sport": {"path": [(0, -2), (0, 18), (12, 18), (12, 36), (-6, 36)], "width": 9, "camera": 3,
              "chest": (-5, 36), "next": (-5, 0), "rail": 12, "stands": [(5, 27), (19, 26), (-7, 24)]},
    "candyland": {"path": [(-6, -2), (-6, 36), (12, 36), (12, 14), (2, 14)], "width": 7, "camera": 3,
                  "chest": (2, 14), "next": (-5, 0), "rail": 12, "stands": [(3, 25), (5, 6)]},
    "eggs": {"path": [(6, -2), (6, 16), (-6, 16), (-6, 32), (4, 32)], "width": 9, "camera": 0,
             "chest": (3, 32), "next": (5, 0), "rail": 12, "stands": [(0, 24), (-13, 8), (13, 24)]},
}


def num(v):
    """Whole numbers as ints, so that the files read as they were written by hand."""
    if isinstance(v, float) and v.is_integer():
        return int(v)
    return v


def resolve(name):
    layout = dict(LAYOUTS[name])
    for key, flip in (("same", False), ("mirror", True)):
        if key not in layout:
            continue
        base = dict(LAYOUTS[layout[key]])
        drop = layout.get("drop", set())
        out = dict(base)
        out.update({k: v for k, v in layout.items() if k not in ("same", "mirror", "drop")})
        stands = []
        for s in base["stands"]:
            x, z, *rest = s
            rot = rest[0] if rest else None
            fields = {k: v for k, v in (rest[1] if len(rest) > 1 else {}).items() if k not in drop}
            if flip:
                x = -x
                rot = (-rot if rot % 180 else rot) if rot is not None else None
            stands.append((x, z, rot, fields))
        out["stands"] = stands
        if flip:
            out["boxes"] = [((-p[0], p[1], p[2]), size) for p, size in base["boxes"]]
            out["camera"] = -base["camera"]
            out["chest"] = (-base["chest"][0], base["chest"][1])
            out["next"] = (-base["next"][0], base["next"][1])
            z, a, b = base["rail"]
            out["rail"] = (z, -a, -b)
        return out
    stands = []
    for s in layout["stands"]:
        x, z, *rest = s
        stands.append((x, z, rest[0] if rest else None, rest[1] if len(rest) > 1 else {}))
    layout["stands"] = stands
    return layout


def leg_boxes(path, width):
    """One box per leg of the centre line, reaching half the width past both ends (the first leg
    starts at the first point, where the crowd enters)."""
    boxes = []
    half = width / 2
    for i, ((x0, z0), (x1, z1)) in enumerate(zip(path, path[1:])):
        if x0 != x1 and z0 != z1:
            raise ValueError(f"leg {i} from {(x0, z0)} to {(x1, z1)} runs along neither x nor z")
        lo_x, hi_x = min(x0, x1) - half, max(x0, x1) + half
        lo_z, hi_z = min(z0, z1) - half, max(z0, z1) + half
        if i == 0:  # the path starts at its first point
            if z1 > z0:
                lo_z = z0
            elif z1 < z0:
                hi_z = z0
        boxes.append(((num((lo_x + hi_x) / 2), -0.5, num((lo_z + hi_z) / 2)),
                      (num(hi_x - lo_x), 1, num(hi_z - lo_z))))
    return boxes


def nearest_on_boxes(x, z, boxes):
    best = None
    for (cx, _, cz), (sx, _, sz) in boxes:
        px = min(max(x, cx - sx / 2), cx + sx / 2)
        pz = min(max(z, cz - sz / 2), cz + sz / 2)
        d = (px - x) ** 2 + (pz - z) ** 2
        if best is None or d < best[0]:
            best = (d, px, pz)
    return best


def facing(x, z, boxes):
    """The rotation about y that turns a stand at (x, z) to the nearest point of the path."""
    _, px, pz = nearest_on_boxes(x, z, boxes)
    angle = math.degrees(math.atan2(px - x, pz - z))
    return num(round(angle / 5) * 5 % 360) if angle else 0


def camera(name, x, overlay=False):
    fields = {"renderType": "Overlay", "fieldOfView": 55} if overlay else {"fieldOfView": 55}
    obj = {"name": name}
    if not overlay:
        obj["tag"] = "MainCamera"
    obj.update({"position": [x, 46, -14], "rotation": [60, 0, 0],
                "components": [{"type": "Camera", "fields": fields}]})
    return obj


def scene(name):
    layout = resolve(name)
    width = layout["width"]
    if "boxes" in layout:
        boxes = layout["boxes"]
        start = layout["start"]
        rail_z, rail_a, rail_b = layout["rail"]
    else:
        boxes = leg_boxes(layout["path"], width)
        start = layout["path"][0]
        rail_z = layout["rail"]
        reach = width / 2 + 1.5
        # The rail stand waits at the end nearer the middle of the screen.
        near, far = (start[0] + reach, start[0] - reach) if start[0] < layout["camera"] else (
            start[0] - reach, start[0] + reach)
        rail_a, rail_b = num(near), num(far)
    names = ["Start", "Turn"] + [f"Leg{i + 3}" for i in range(len(boxes))]
    ground_children = [
        {"name": names[i], "position": list(p), "components": [{"type": "BoxCollider", "fields": {"size": list(s)}}]}
        for i, (p, s) in enumerate(boxes)]
    xs = [v for (cx, _, _), (sx, _, _) in boxes for v in (cx - sx / 2, cx + sx / 2)]
    zs = [v for (_, _, cz), (_, _, sz) in boxes for v in (cz - sz / 2, cz + sz / 2)]
    margin = 30
    field = {"name": "Field", "position": [(min(xs) + max(xs)) / 2, -0.55, (min(zs) + max(zs)) / 2],
             "components": [{"type": "BoxCollider", "fields": {
                 "size": [max(xs) - min(xs) + 2 * margin, 1, max(zs) - min(zs) + 2 * margin]}}]}
    k = width / 10  # the spawn areas were drawn for a path 10 wide
    sx, sz = start
    spawn1 = {"name": "SpawnArea1", "position": [num(sx - 2 * k), 0, num(sz + 5)], "components": [
        {"type": "Curve", "fields": {"points": [[num(-2 * k), 0, -2], [num(2 * k), 0, -2], [num(2 * k), 0, 2],
                                                [num(-2 * k), 0, 2]]}}]}
    spawn2 = {"name": "SpawnArea2", "position": [num(sx + 2.5 * k), 0, num(sz + 8)], "components": [
        {"type": "Curve", "fields": {"points": [[num(-1.5 * k), 0, -2], [num(1.5 * k), 0, -2], [0, 0, 2.5]]}}]}
    cx, cz = layout["chest"]
    nx, nz = layout["next"]
    chest = {"name": "Chest", "position": [cx, 0, cz], "components": [
        {"type": "TotemControlller", "fields": {"next": "Chest/Next", "force": 6, "radius": 3}}],
             "children": [{"name": "Next", "position": [nx, 0, nz]}]}
    objects = [camera("Main Camera", layout["camera"]), camera("ParticleCamera", layout["camera"], True),
               {"name": "Ground", "components": [{"type": "NavMeshSurface"}], "children": ground_children},
               field, spawn1, spawn2, chest,
               {"name": "Spawner", "components": [{"type": "CharacterSpawner", "fields": {"charactersBase": "Roster"}}]},
               {"name": "Roster", "components": [{"type": "CharactersBase", "fields": {
                   "spawner": "Spawner", "target": "Chest",
                   "cameraLayers": ["Default", "TransparentFX", "UI", "Stand", "Weapon", "Character", "Ghost"]}}]},
               {"template": "templates/stands/rail_stand", "name": "Stand1", "position": [rail_a, 0, rail_z]}]
    stand_names = ["Stand1"]
    for i, (x, z, rot, fields) in enumerate(layout["stands"]):
        stand = {"template": "templates/stands/stand", "name": f"Stand{i + 2}", "position": [x, 0, z]}
        if fields:
            stand["overrides"] = [{"component": "WeaponsManager", "fields": dict(fields)}]
        stand["rotation"] = [0, rot if rot is not None else facing(x, z, boxes), 0]
        objects.append(stand)
        stand_names.append(stand["name"])
    objects.append({"name": "Rails1", "components": [{"type": "StandRailsController", "fields": {
        "weapon": "Stand1", "pathMeshFilter": "Rails1/Path", "m_renderer": "Rails1/Track",
        "controlRotation": False, "m_speed": 0.1}}], "children": [
        {"name": "Path", "components": [{"type": "MeshRenderer", "fields": {
            "mesh": {"name": "RailPath", "vertices": [[rail_a, 0, rail_z], [rail_b, 0, rail_z]]}}}]},
        {"name": "Track", "position": [num((rail_a + rail_b) / 2), 0.05, rail_z],
         "scale": [num(abs(rail_b - rail_a) + 2), 0.1, 0.5],
         "components": [{"type": "MeshRenderer", "fields": {
             "mesh": "Box", "materials": ["materials/stands/rail", "materials/stands/rail"]}}]}]})
    locks = layout.get("tutorialLocks", [False] * len(stand_names))
    locks = (locks + [True] * len(stand_names))[:len(stand_names)]
    objects.append({"name": "WeaponController", "components": [{"type": "WeaponController", "fields": {
        "charactersBase": "Roster", "WeaponsStands": stand_names, "lockedForTutoral": locks,
        "PrefixToNameDictionary": {"keys": [w for w, _ in WEAPONS], "values": [n for _, n in WEAPONS]}}}]})
    objects.append({"name": "TargetManager", "components": [{"type": "TargetManager"}]})
    return {"objects": objects}


def check_layout(name, doc):
    """A stand must stand off the path and the chest on it: a layout typo shows here, not in play."""
    objects = {o["name"]: o for o in doc["objects"]}
    boxes = [(tuple(c["position"]), tuple(c["components"][0]["fields"]["size"])) for c in objects["Ground"]["children"]]
    problems = []
    cx, _, cz = objects["Chest"]["position"]
    if nearest_on_boxes(cx, cz, boxes)[0] > 0:
        problems.append(f"{name}: the chest at {(cx, cz)} is off the path")
    for o in doc["objects"]:
        if o.get("template") == "templates/stands/stand":
            x, _, z = o["position"]
            d = math.sqrt(nearest_on_boxes(x, z, boxes)[0])
            if d < 1.5:
                problems.append(f"{name}: {o['name']} at {(x, z)} is {d:.1f} m from the path (at least 1.5)")
    return problems


def files():
    return {OUT / f"{name}.json": scene(name) for name in LAYOUTS}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 if a file differs")
    args = parser.parse_args()
    stale, problems = [], []
    for path, doc in files().items():
        problems += check_layout(path.stem, doc)
        text = json.dumps(doc, indent=2) + "\n"
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(path)
        else:
            path.write_text(text)
    for p in problems:
        print(p, file=sys.stderr)
    for p in stale:
        print(f"{p.relative_to(ROOT)} differs from its layout: run {Path(__file__).relative_to(ROOT)}",
              file=sys.stderr)
    return 1 if stale or problems else 0


if __name__ == "__main__":
    sys.exit(main())
