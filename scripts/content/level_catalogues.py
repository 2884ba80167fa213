#!/usr/bin/env python3
"""Writes the three level catalogues (regular, hard, extended) from the tables below:

  content/data/levels/<catalogue>.json               the catalogue: tutorial, special levels, levels
  content/data/levels/<catalogue>/level_NNN.json     one record per level
  content/data/levels/<catalogue>/tutorial.json, special_N.json

The first ten levels of each catalogue (and its tutorial and first special levels) are the rows of
FIRST_LEVELS: the early game was balanced on them by hand. From the eleventh level on, levels follow
the biome cycle (each biome's scene and character family), with crowds that grow level by level,
a boss level every fifth level (the family's boss group joins the crowd), the weapon-unlock flag on
the level whose win completes a weapon's unlock, and the skills granted at SKILL_LEVELS. The
catalogue is long enough that every weapon of the unlock order is unlocked within it; past its end
the game loops from `loopLevelStartIndex` (start scene), into the body of the game.

The hard and extended catalogues are the regular one with their own crowd and money factors.

  scripts/content/level_catalogues.py           write the files
  scripts/content/level_catalogues.py --check   write nothing; exit 1 if a file differs
"""

import argparse
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVELS = ROOT / "content/data/levels"
WEAPONS = ROOT / "content/data/weapons"

LEVEL_COUNT = 100

# biome: (scene, group prefix). The cycle is the order biomes come in after the first ten levels.
BIOMES = {
    "Robots": ("robots", "robots"), "Ducks": ("ducks", "ducks"), "Forest": ("vegetables", "vegetables"),
    "City": ("city", "citizens"), "Abstract": ("abstract", "shapes"), "Water": ("water", "swimmers"),
    "Kitchen": ("kitchen", "donuts"), "DarkForest": ("darkforest", "pumpkins"), "Honey": ("honey", "bees"),
    "Prison": ("prison", "prisoners"), "Middleage": ("middleage", "knights"), "Sport": ("sport", "sportsmen"),
    "Candyland": ("candyland", "candies"), "Eggs": ("eggs", "eggs"),
}
CYCLE = ["Abstract", "Water", "Kitchen", "Robots", "DarkForest", "Honey", "Ducks", "Prison", "Middleage",
         "Forest", "Sport", "Candyland", "City", "Eggs"]

# Families that reach the chest more easily than the others (faster, or hard to kill) come in
# smaller crowds.
FAMILY_CROWD = {"ducks": 0.8, "bees": 0.85, "sportsmen": 0.85, "citizens": 0.85}

# The skills a level grants, by level index (the first two are the hand-made levels' grants).
SKILL_LEVELS = {3: "meteorSkill", 5: "freezeSkill", 11: "zapSkill", 17: "boostSkill", 23: "hexSkill",
                29: "totemSkill"}

# Per catalogue: the hand-made first levels as (biome, [(group, count)], baseMoney, flags), the
# tutorial and special levels, and the factors for the generated levels.
FIRST_LEVELS = {
    "regular": {
        "tutorial": ("Robots", "tutorial", [("robots_small", 8)], 30),
        "levels": [
            ("Robots", [("robots_small", 12)], 50, []),
            ("Ducks", [("ducks_small", 9), ("ducks_tough", 1)], 70, ["isWeaponUnlockLevel"]),
            ("Forest", [("vegetables_small", 17), ("vegetables_tough", 3)], 90, []),
            ("City", [("citizens_small", 15), ("citizens_tough", 3)], 110, ["isWeaponUnlockLevel", "meteorSkill"]),
            ("Robots", [("robots_small", 22), ("robots_tough", 6)], 130, ["isBossLevel"]),
            ("Ducks", [("ducks_small", 19), ("ducks_tough", 5)], 150, ["freezeSkill"]),
            ("Forest", [("vegetables_small", 28), ("vegetables_tough", 8)], 170, ["isWeaponUnlockLevel"]),
            ("City", [("citizens_small", 24), ("citizens_tough", 7)], 190, []),
            ("Robots", [("robots_small", 34), ("robots_tough", 10)], 210, []),
            ("Ducks", [("ducks_small", 29), ("ducks_tough", 9)], 230, ["isBossLevel", "isWeaponUnlockLevel"]),
        ],
        "special": 30, "crowd": 1.0, "money": (250, 20),
    },
    "hard": {
        "tutorial": ("Robots", "tutorial", [("robots_small", 12)], 30),
        "levels": [
            ("Robots", [("robots_small", 18)], 40, []),
            ("Ducks", [("ducks_small", 24), ("ducks_tough", 3)], 50, ["isWeaponUnlockLevel"]),
            ("Forest", [("vegetables_small", 30), ("vegetables_tough", 6)], 60, []),
            ("City", [("citizens_small", 36), ("citizens_tough", 9)], 70, ["isWeaponUnlockLevel", "meteorSkill"]),
            ("Robots", [("robots_small", 42), ("robots_tough", 12)], 80, ["isBossLevel"]),
            ("Ducks", [("ducks_small", 48), ("ducks_tough", 15)], 90, ["freezeSkill"]),
            ("Forest", [("vegetables_small", 54), ("vegetables_tough", 18)], 100, ["isWeaponUnlockLevel"]),
            ("City", [("citizens_small", 60), ("citizens_tough", 21)], 110, []),
            ("Robots", [("robots_small", 66), ("robots_tough", 24)], 120, []),
            ("Ducks", [("ducks_small", 72), ("ducks_tough", 27)], 130, ["isBossLevel", "isWeaponUnlockLevel"]),
        ],
        "special": 45, "crowd": 1.6, "money": (140, 10),
    },
    "extended": {
        "tutorial": ("Robots", "tutorial", [("robots_small", 9)], 30),
        "levels": [
            ("Robots", [("robots_small", 14)], 40, []),
            ("Ducks", [("ducks_small", 19), ("ducks_tough", 2)], 50, ["isWeaponUnlockLevel"]),
            ("Forest", [("vegetables_small", 24), ("vegetables_tough", 4)], 60, []),
            ("City", [("citizens_small", 28), ("citizens_tough", 7)], 70, ["isWeaponUnlockLevel", "meteorSkill"]),
            ("Robots", [("robots_small", 33), ("robots_tough", 9)], 80, ["isBossLevel"]),
            ("Ducks", [("ducks_small", 38), ("ducks_tough", 12)], 90, ["freezeSkill"]),
            ("Forest", [("vegetables_small", 43), ("vegetables_tough", 14)], 100, ["isWeaponUnlockLevel"]),
            ("City", [("citizens_small", 48), ("citizens_tough", 16)], 110, []),
            ("Robots", [("robots_small", 52), ("robots_tough", 19)], 120, []),
            ("Ducks", [("ducks_small", 57), ("ducks_tough", 21)], 130, ["isBossLevel", "isWeaponUnlockLevel"]),
        ],
        "special": 36, "crowd": 1.35, "money": (140, 10),
    },
}

# The special (bonus) levels: a large crowd of the weakest characters for a big prize, each in a
# biome of its own. The first two are the hand-made ones in the special scene.
SPECIAL = [("City", "special", "citizens_small"), ("City", "special", "citizens_small"),
           ("Honey", "honey", "bees_small"), ("Candyland", "candyland", "candies_small"),
           ("Eggs", "eggs", "eggs_small")]


def unlock_levels():
    """The level index whose win completes each weapon's unlock (the tutorial's win is the first)."""
    out = set()
    for path in sorted(WEAPONS.glob("*.json")):
        fields = json.loads(path.read_text()).get("fields", {})
        level = fields.get("unlockLevel", 0)
        if level and level >= 2:
            out.add(level - 2)
    return out


def record(scene, biome, units, money, flags):
    fields = {"scene": f"scenes/levels/{scene}",
              "spawnUnits": [{"Group": f"data/groups/{g}", "Count": c} for g, c in units],
              "biomType": biome, "baseMoney": money}
    for flag in ("isBossLevel", "isWeaponUnlockLevel", "isSpecialLevel", "meteorSkill", "freezeSkill",
                 "zapSkill", "boostSkill", "hexSkill", "totemSkill"):
        if flag in flags:
            fields[flag] = True
    return {"type": "Level", "fields": fields}


def generated_level(index, catalogue, unlocks):
    """Level `index` (zero-based, 10 or more) of a catalogue."""
    t = FIRST_LEVELS[catalogue]
    biome = CYCLE[(index - 10) % len(CYCLE)]
    scene, group = BIOMES[biome]
    step = index - 9  # levels past the hand-made ten
    # Crowds grow quickly at first and then more slowly, as the player's weapons do.
    small = 37 + 3.2 * step - 0.01 * step * step
    tough = 12 + 1.2 * step
    boss = index % 5 == 4
    crowd = t["crowd"] * FAMILY_CROWD.get(group, 1.0)
    if boss:
        tough *= 1.25
    units = [(f"{group}_small", small * crowd), (f"{group}_tough", tough * crowd)]
    if boss:
        units.append((f"{group}_boss", (3 + step / 6) * crowd))
    units = [(g, max(1, int(round(c)))) for g, c in units]
    start, per_level = t["money"]
    flags = []
    if boss:
        flags.append("isBossLevel")
    if index in unlocks:
        flags.append("isWeaponUnlockLevel")
    if index in SKILL_LEVELS:
        flags.append(SKILL_LEVELS[index])
    return record(scene, biome, units, start + per_level * (index - 10), flags)


def catalogue_files(catalogue):
    t = FIRST_LEVELS[catalogue]
    unlocks = unlock_levels()
    out = {}
    base = LEVELS / catalogue
    tb, tscene, tunits, tmoney = t["tutorial"]
    out[base / "tutorial.json"] = record(tscene, tb, tunits, tmoney, [])
    names = []
    for i in range(LEVEL_COUNT):
        name = f"level_{i + 1:02d}" if i < 99 else f"level_{i + 1}"
        names.append(name)
        if i < len(t["levels"]):
            biome, units, money, flags = t["levels"][i]
            out[base / f"{name}.json"] = record(BIOMES[biome][0], biome, units, money, flags)
        else:
            out[base / f"{name}.json"] = generated_level(i, catalogue, unlocks)
    specials = []
    for k, (biome, scene, group) in enumerate(SPECIAL):
        name = f"special_{k + 1}"
        specials.append(name)
        count = t["special"] if k < 2 else int(round(t["special"] * 1.4))
        out[base / f"{name}.json"] = record(scene, biome, [(group, count)], 100 if k < 2 else 150, ["isSpecialLevel"])
    out[LEVELS / f"{catalogue}.json"] = {"type": "LevelData", "fields": {
        "tutorialLevel": f"data/levels/{catalogue}/tutorial",
        "specialLevels": [f"data/levels/{catalogue}/{s}" for s in specials],
        "levels": [f"data/levels/{catalogue}/{n}" for n in names]}}
    return out


def files():
    out = {}
    for catalogue in FIRST_LEVELS:
        out.update(catalogue_files(catalogue))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 if a file differs")
    args = parser.parse_args()
    stale = []
    wanted = files()
    for path, doc in wanted.items():
        text = json.dumps(doc, indent=2) + "\n"
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(path)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    # Level records no table row writes any more are stale too.
    for catalogue in FIRST_LEVELS:
        for path in sorted((LEVELS / catalogue).glob("*.json")):
            if path not in wanted:
                if args.check:
                    stale.append(path)
                else:
                    path.unlink()
    for p in stale:
        print(f"{p.relative_to(ROOT)} differs from the catalogue tables: run {Path(__file__).relative_to(ROOT)}",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
