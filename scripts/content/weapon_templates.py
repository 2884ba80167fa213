#!/usr/bin/env python3
"""Writes the content of the weapons from their upgrade tables.

The upgrade tables (content/data/weapons/upgrades/<prefix>.json, one WeaponUpgradeData per weapon)
are the only record of the weapon balance. From them this script writes, per weapon:

  content/templates/weapons/<prefix>/level_<0..5>.json   the model a stand mounts at that level,
                                                          carrying that level's values
  content/templates/weapons/<prefix>/<projectile>.json   its projectiles (cannon: shot_<level>,
                                                          since a shot carries its own damage)
  content/animations/weapons/*.json                       the cannon's and the bomber's animators
  content/materials/weapons/*.json                        the materials the models use

Every model is built of primitives and grows with the level (scale, then extra parts at levels 3
and 5); a weapon's turning part is named "Turret" (the cannon's "Barrel") and aims along +Z.

  scripts/content/weapon_templates.py           write the files
  scripts/content/weapon_templates.py --check   write nothing; exit 1 if any file differs from what
                                                the tables give (a table was edited without running
                                                the script, or a generated file by hand)
"""

import argparse
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
LEVELS = 6

# Parameters each table must hold, every one with LEVELS entries. Whatever a table holds beyond
# these is an error too: a number in a table that no template takes would be balance that does
# nothing.
PARAMETERS = {
    "knife": ["damage", "scale"],
    "cannon": ["damage", "speed", "radius"],
    "balista": ["damage", "cooldown", "radius", "bulletFlyTime"],
    "rocket": ["damage", "cooldown", "radius", "bomberRadius", "bulletFlyTime"],
    "minigun": ["damage", "cooldown", "radius"],
    "bomber": ["damage", "cooldown", "radius", "bulletFlyTime", "bombLandDistance"],
    # The ground, strike and summoned weapons.
    "crystal": ["damage", "cooldown", "radius"],
    "dragon": ["damage", "cooldown", "radius", "bulletFlyTime", "pillarSpawnDistance"],
    "flower": ["damage", "cooldown", "radius"],
    "sword": ["damage", "cooldown", "radius", "targetCount", "bulletFlyTime"],
    "doll": ["damage", "degreesPerSecond", "armLength"],
    # The status-effect towers and the chain, flame, blast and smash weapons.
    "icetower": ["damage", "cooldown", "radius", "bulletFlyTime"],
    "tesla": ["damage", "cooldown", "radius", "chainLenght"],
    "firetower": ["damage", "cooldown", "radius", "chainLenght"],
    "hummer": ["damage", "speed", "radius"],
    "scorpion": ["damage", "cooldown", "radius", "bulletFlyTime"],
    "stuntower": ["damage", "cooldown", "radius", "bulletFlyTime"],
    "timeweapon": ["damage", "cooldown", "radius", "targetCount", "bulletFlyTime"],
    # The hex tower's "speed" is its cooldown in seconds, falling with the level.
    "hex": ["damage", "speed", "radius"],
    # The ice flamethrower's damage is fixed (0.25 a burn); "scale" is the flame's reach.
    "stonehead": ["cooldown", "radius", "scale"],
    # The dynamite's damage is fixed (1 a blast); "radius" is the blast's.
    "bomb": ["cooldown", "radius"],
}

# --- geometry that is the same at every level (not balance: shapes of projectiles and effects)

# A character is a capsule of radius 0.4 from the ground to 1.6: blades and blasts are sized to it.
# Every collider that hurts is on the layer "Weapon": characters ignore the "Default" layer.
CANNON_SHOT_SPEED = 18.0  # units/s; the shot's lifetime is the level's radius over this
# Ballista arrows fly 100 units in bulletFlyTime (50 to 67 units/s). Physics steps every 0.02 s
# of game time, and a 60 Hz frame sometimes runs none, so an arrow moves up to 2 frames (2.2
# units) between two overlap tests: a sphere of radius 0.75 plus a character's 0.8 width covers it.
ARROW_TRIGGER_RADIUS = 0.75
ROCKET_BLAST_RADIUS = 2.2
BOMB_BLAST_RADIUS = 1.8
BOMB_FLY_HEIGHT = 3.0
KNIFE_BLADE_WIDTH = 0.8  # the trigger's extent across the blade: the rails sweep it sideways
KNIFE_BLADE_HEIGHT = 2.0  # from 0.1 below the mount to 1.9 above: a whole character
# The crystal tower's row: CRYSTAL_SPIKES spikes CRYSTAL_SPACING apart along the impale's local -X
# (which the tower turns toward its target), the first one spacing away: it reaches 14.3 units, past
# the tower's largest radius. Each spike is a vertical trigger capsule as tall as a character.
CRYSTAL_SPIKES = 11
CRYSTAL_SPACING = 1.3
CRYSTAL_SPIKE_RADIUS = 0.6
DRAGON_PILLAR_LIFETIME = 1.5  # seconds of fire before the puddle shrinks (the pillar lives 2 s)
DRAGON_PILLAR_RADIUS = 1.6
# The flower's bite is a sphere ahead of its head that reaches from the flower to its radius.
FLOWER_BITE_EXTRA = 0.5
DOLL_TRIGGER_RADIUS = 0.9
# The defending totem (set down by the totem skill; not a catalogue weapon, so no table).
TOTEM = {"damage": 2.0, "cooldown": 0.8, "radius": 20.0, "targetCount": 3, "killsToDeath": 12,
         "bulletFlyTime": 8.0}
TOTEM_BOLT_RADIUS = 1.2  # touches its target before the bolt's flight stops 1 unit from it
# The ice tower's shard flies bulletFlyTime (0.3 s) to where its target stood, which has walked 0.9 units
# on meanwhile: its trigger still touches it, and whoever walks beside it.
ICE_SHARD_RADIUS = 1.0
# The chain weapons' charges hop by (fixed step 0.02 x moveTime x 2) a frame: 24 units/s at 60 Hz,
# about 0.2 s per hop between neighbours of a crowd.
CHAIN_MOVE_TIME = 10.0
CHAIN_CHARGE_SIZE = 3.0  # the charge's full scale (its sphere is 0.2 across, so 0.6)
# The hammer strikes the ground 9 units ahead of its stand (the shipped stands face the path from 3-9
# units away, and the crowd cuts the corner of the turn)
# once per pass of its 1 s clip, 0.6 s into it: the clip's speed is the level's "speed" (blows/s).
HUMMER_REACH = 9.0
HUMMER_IMPACT_TIME = 0.6
STING_RADIUS = 1.0  # as the ice shard's: a 0.3 s flight to where the target stood
STUN_SHELL_RADIUS = 0.8  # its blast grows it threefold, 2.4
HEX_BOLT_RADIUS = 0.8
# The dynamite lies 10.5 units ahead of its stand, just past where the hammer strikes.
BOMB_REACH = 10.5


def material(name):
    return f"materials/weapons/{name}"


MATERIALS = {
    # shared
    "gold": [0.98, 0.78, 0.2],
    "explosion": [1.0, 0.55, 0.12],
    "smoke": [0.55, 0.55, 0.58, 0.6],
    "flash": [1.0, 0.93, 0.55],
    # knife
    "knife_blade": [0.86, 0.88, 0.92],
    "knife_edge": [0.97, 0.98, 1.0],
    "knife_handle": [0.45, 0.26, 0.14],
    "knife_gem": [0.85, 0.12, 0.2],
    # cannon
    "cannon_iron": [0.22, 0.23, 0.26],
    "cannon_wood": [0.55, 0.36, 0.2],
    "cannon_shot": [0.12, 0.12, 0.12],
    # ballista
    "balista_wood": [0.62, 0.44, 0.26],
    "balista_dark_wood": [0.38, 0.25, 0.15],
    "balista_metal": [0.6, 0.62, 0.66],
    "balista_string": [0.93, 0.9, 0.8],
    # rocket launcher
    "rocket_olive": [0.36, 0.45, 0.25],
    "rocket_steel": [0.5, 0.53, 0.5],
    "rocket_warhead": [0.86, 0.16, 0.12],
    "rocket_body": [0.92, 0.92, 0.88],
    "rocket_flame": [1.0, 0.72, 0.2],
    # minigun
    "minigun_metal": [0.3, 0.32, 0.36],
    "minigun_barrel": [0.15, 0.15, 0.17],
    "minigun_yellow": [0.98, 0.8, 0.1],
    "minigun_beam": [1.0, 0.85, 0.3, 0.35],
    "minigun_tracer": [1.0, 0.9, 0.35],
    # bomber
    "bomber_purple": [0.45, 0.25, 0.62],
    "bomber_dark": [0.24, 0.16, 0.32],
    "bomber_bomb": [0.08, 0.08, 0.1],
    "bomber_fuse": [0.85, 0.75, 0.5],
    # crystal tower
    "crystal_pink": [0.95, 0.45, 0.8],
    "crystal_light": [1.0, 0.75, 0.95, 0.7],
    "crystal_stone": [0.45, 0.4, 0.5],
    # dragon
    "dragon_green": [0.2, 0.6, 0.3],
    "dragon_belly": [0.9, 0.8, 0.4],
    "dragon_fire": [1.0, 0.45, 0.1, 0.8],
    # flower
    "flower_stem": [0.25, 0.65, 0.25],
    "flower_petal": [0.95, 0.3, 0.35],
    "flower_mouth": [0.35, 0.05, 0.1],
    # sword tower
    "sword_steel": [0.8, 0.82, 0.88],
    "sword_stone": [0.5, 0.5, 0.55],
    "sword_beam": [0.6, 0.8, 1.0, 0.4],
    # doll
    "doll_red": [0.85, 0.15, 0.15],
    "doll_face": [0.98, 0.88, 0.78],
    "doll_wood": [0.6, 0.42, 0.25],
    # totem
    "totem_wood": [0.5, 0.32, 0.2],
    "totem_eye": [0.3, 0.9, 1.0],
    "totem_bolt": [0.5, 0.95, 1.0, 0.8],
    # ice tower
    "ice_stone": [0.55, 0.62, 0.72],
    "ice_crystal": [0.6, 0.88, 1.0, 0.85],
    "ice_frost": [0.8, 0.95, 1.0],
    # electric cannon
    "tesla_copper": [0.78, 0.45, 0.22],
    "tesla_dark": [0.18, 0.2, 0.26],
    "tesla_charge": [0.55, 0.8, 1.0, 0.9],
    # fire tower
    "fire_brick": [0.55, 0.22, 0.16],
    "fire_charge": [1.0, 0.5, 0.1, 0.9],
    # hammer
    "hummer_head": [0.42, 0.44, 0.48],
    "hummer_handle": [0.5, 0.32, 0.18],
    "hummer_dust": [0.72, 0.64, 0.5, 0.7],
    # scorpion tower
    "scorpion_shell": [0.35, 0.2, 0.12],
    "scorpion_venom": [0.45, 0.9, 0.2],
    # stun tower
    "stun_black": [0.12, 0.12, 0.16],
    "stun_spark": [1.0, 0.95, 0.3],
    # time tower
    "time_brass": [0.8, 0.65, 0.3],
    "time_face": [0.95, 0.95, 0.9],
    "time_bubble": [0.6, 0.75, 1.0, 0.35],
    # hex tower
    "hex_purple": [0.5, 0.2, 0.65],
    "hex_bolt": [0.85, 0.4, 1.0],
    "chicken_white": [0.97, 0.96, 0.92],
    "chicken_red": [0.9, 0.15, 0.12],
    "chicken_beak": [1.0, 0.7, 0.15],
    # ice flamethrower
    "stonehead_stone": [0.5, 0.52, 0.56],
    "stonehead_flame": [0.55, 0.85, 1.0, 0.8],
    # dynamite
    "bomb_crate": [0.6, 0.42, 0.22],
    "bomb_stick": [0.85, 0.15, 0.12],
}
TRANSPARENT = {"smoke", "minigun_beam", "crystal_light", "dragon_fire", "sword_beam", "totem_bolt",
               "ice_crystal", "tesla_charge", "fire_charge", "hummer_dust", "time_bubble", "stonehead_flame"}


# --- building blocks


def node(name, components=(), children=(), position=None, rotation=None, scale=None, layer=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if layer is not None:
        n["layer"] = layer
    if position is not None:
        n["position"] = [r(v) for v in position]
    if rotation is not None:
        n["rotation"] = [r(v) for v in rotation]
    if scale is not None:
        n["scale"] = [r(v) for v in scale]
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def comp(type_name, fields=None, enabled=None):
    c = {"type": type_name}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def shape(name, mesh, mat, position=None, rotation=None, scale=None, children=()):
    return node(name, [comp("MeshRenderer", {"mesh": mesh, "materials": [material(mat)]})], children, position,
                rotation, scale)


def along_z(name, mesh, mat, position, diameter, length, children=()):
    """A cylinder, capsule or cone turned from +Y onto +Z (a cone's tip then points along +Z)."""
    height = length if mesh == "Cone" else length / 2.0  # cylinders and capsules are 2 units tall
    return shape(name, mesh, mat, position, [90, 0, 0], [diameter, height, diameter], children)


def r(v):
    """Numbers as written: rounded to 4 decimals, integers without a fraction."""
    v = round(float(v), 4)
    return int(v) if v == int(v) else v


def grow(level):
    """The model's scale at a level: 6 % per level, the largest a third bigger than the first."""
    return 1.0 + 0.066 * level


def particles(**fields):
    base = {"looping": False, "playOnAwake": False, "simulationSpace": "World", "rateOverTime": 0}
    base.update(fields)
    return comp("ParticleSystem", {k: (r(v) if isinstance(v, float) else v) for k, v in base.items()})


def burst(count):
    return [{"time": 0, "count": count}]


def explosion_effect(name, size, count, colour):
    return node(name, [particles(duration=0.5, startLifetime=0.45, startSpeed=7.0 * size, startSize=1.1 * size,
                                 maxParticles=count, bursts=burst(count), shapeType="Sphere", shapeRadius=0.4 * size,
                                 stopAction="Destroy", material=material(colour))])


# --- the knife


def knife_level(level, t):
    damage, length = t["damage"][level], t["scale"][level]
    half = length / 2.0
    gilded = level >= 3
    blade_y = 0.85
    parts = [
        shape("Blade", "Box", "knife_blade", [0, blade_y, -0.15], scale=[0.1, 0.5, length - 0.3]),
        shape("Edge", "Box", "knife_edge", [0, blade_y - 0.3, -0.15], scale=[0.06, 0.1, length - 0.3]),
        shape("Tip", {"name": "knife_tip", "vertices": [[-0.05, 0.25, 0], [0.05, 0.25, 0], [-0.05, -0.35, 0],
                                                          [0.05, -0.35, 0], [0, -0.35, 0.3]],
                      "indices": [0, 2, 4, 1, 4, 3, 0, 4, 1, 2, 3, 4, 0, 1, 3, 0, 3, 2]},
              "knife_edge", [0, blade_y, half - 0.3]),
        shape("Guard", "Box", "gold" if gilded else "knife_blade", [0, blade_y, -half], scale=[0.6, 0.75, 0.14]),
        along_z("Handle", "Cylinder", "knife_handle", [0, blade_y, -half - 0.4], 0.2, 0.65),
        shape("Pommel", "Sphere", "gold" if gilded else "knife_handle", [0, blade_y, -half - 0.8],
              scale=[0.28, 0.28, 0.28]),
    ]
    # Teeth along the back of the blade, one more per level.
    for i in range(level):
        z = -half + 0.4 + i * (length - 0.9) / max(1, level)
        parts.append(shape(f"Tooth_{i}", "Box", "knife_blade", [0, blade_y + 0.3, z], [45, 0, 0], [0.08, 0.14, 0.14]))
    if gilded:
        parts.append(shape("Gem", "Sphere", "knife_gem", [0, blade_y, -half - 0.08], scale=[0.2, 0.2, 0.2]))
    if level >= 5:
        parts.append(shape("Fuller", "Box", "gold", [0, blade_y + 0.05, -0.3], scale=[0.11, 0.08, length - 0.9]))
    return node("Knife", [
        comp("KnifeController", {"damage": r(damage)}),
        comp("BoxCollider", {"isTrigger": True, "size": [KNIFE_BLADE_WIDTH, KNIFE_BLADE_HEIGHT, r(length)],
                             "center": [0, r(KNIFE_BLADE_HEIGHT / 2 - 0.1), 0]}),
    ], parts, layer="Weapon")


# --- the cannon


def cannon_shot(level, t):
    radius = t["radius"][level]
    return node("CannonShot", [
        particles(duration=0.1, startLifetime=radius / CANNON_SHOT_SPEED, startSpeed=CANNON_SHOT_SPEED,
                  startSize=0.45, gravityModifier=0.1, maxParticles=8, bursts=burst(8), shapeType="Cone",
                  shapeAngle=9.0, shapeRadius=0.3, collisionEnabled=True, collidesWith=["Default", "Character"],
                  collisionLifetimeLoss=1.0, stopAction="Destroy", material=material("cannon_shot")),
        comp("CannonShoot", {"damage": r(t["damage"][level]), "radius": r(radius)}),
    ], [
        node("Smoke", [particles(duration=0.3, startLifetime=0.6, startSpeed=1.5, startSize=0.7, maxParticles=8,
                                 bursts=burst(8), shapeType="Sphere", shapeRadius=0.25, material=material("smoke"))]),
    ], layer="Weapon")


def cannon_level(level, t):
    s = grow(level)
    gilded = level >= 3
    barrel = [
        along_z("Tube", "Cylinder", "cannon_iron", [0, 0, 0.3], 0.45, 1.4),
        shape("Breech", "Sphere", "cannon_iron", [0, 0, -0.4], scale=[0.55, 0.55, 0.55]),
        along_z("Rim", "Cylinder", "gold" if gilded else "cannon_iron", [0, 0, 1.0], 0.56, 0.14),
        node("Muzzle", position=[0, 0, 1.1]),
    ]
    if gilded:
        barrel += [along_z(f"Band_{i}", "Cylinder", "gold", [0, 0, z], 0.5, 0.08) for i, z in enumerate((0.0, 0.55))]
    if level >= 5:
        barrel.append(shape("Crest", "Sphere", "gold", [0, 0.3, -0.45], scale=[0.2, 0.2, 0.2]))
    parts = [
        shape("Carriage", "Box", "cannon_wood", [0, 0.35, -0.1], scale=[0.8, 0.35, 1.3]),
        shape("Trail", "Box", "cannon_wood", [0, 0.2, -0.9], [-12, 0, 0], [0.35, 0.15, 0.8]),
    ]
    for side, x in (("L", -0.5), ("R", 0.5)):
        parts.append(shape(f"Wheel{side}", "Cylinder", "cannon_wood", [x, 0.4, 0.05], [0, 0, 90], [0.8, 0.06, 0.8]))
        parts.append(shape(f"Hub{side}", "Sphere", "gold" if gilded else "cannon_iron", [x * 1.1, 0.4, 0.05],
                           scale=[0.16, 0.16, 0.16]))
    parts.append(node("Barrel", [
        comp("Animator", {"controller": f"animations/weapons/cannon_{level}"}),
        comp("AnimationParticleInstancer", {"point": "Cannon/Barrel/Muzzle",
                                            "vfx": f"templates/weapons/cannon/shot_{level}",
                                            "instanceAndUnParent": True}),
    ], barrel, position=[0, 0.8, 0]))
    return node("Cannon", children=parts, scale=[s, s, s])


def cannon_controller(level, t):
    return {"type": "AnimatorControllerAsset", "fields": {
        "parameters": [{"name": "start", "type": "Bool"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": True},
             "transitions": [{"destination": "Fire", "conditions": [{"mode": "If", "parameter": "start"}]}]},
            # One shot per pass of the 1 s clip: the state's speed is the rate of fire in shots/s.
            {"name": "Fire", "speed": r(t["speed"][level]),
             "clip": {"name": "Fire", "length": 1, "loop": True,
                      "events": [{"time": 0.25, "functionName": "InstanceWithCannonSound"}]},
             "transitions": [{"destination": "Idle", "conditions": [{"mode": "IfNot", "parameter": "start"}]}]},
        ]}}


# --- the ballista


def balista_arrow(t):
    return node("BalistaArrow", [
        comp("BalistaArrowWeapon"),
        comp("SphereCollider", {"isTrigger": True, "radius": ARROW_TRIGGER_RADIUS}),
    ], [
        along_z("Shaft", "Cylinder", "balista_dark_wood", [0, 0, 0], 0.09, 1.5),
        along_z("Head", "Cone", "balista_metal", [0, 0, 0.9], 0.24, 0.35),
        shape("FletchingV", "Box", "balista_string", [0, 0, -0.65], scale=[0.02, 0.25, 0.3]),
        shape("FletchingH", "Box", "balista_string", [0, 0, -0.65], scale=[0.25, 0.02, 0.3]),
    ], layer="Weapon")


def balista_level(level, t):
    s = grow(level)
    gilded = level >= 3
    turret = [
        shape("Stock", "Box", "balista_wood", [0, 0, 0.2], scale=[0.3, 0.22, 1.9]),
        along_z("Bolt", "Cylinder", "balista_dark_wood", [0, 0.15, 0.45], 0.07, 1.4),
        along_z("BoltHead", "Cone", "balista_metal", [0, 0.15, 1.25], 0.18, 0.25),
        # Taut between the limb tips (each limb, 1.1 long at 18 degrees, ends 0.17 behind its centre).
        shape("String", "Box", "balista_string", [0, 0.05, 0.78], scale=[2.14, 0.03, 0.03]),
        shape("Winch", "Cylinder", "balista_metal", [0, 0, -0.65], [0, 0, 90], [0.2, 0.3, 0.2]),
        # Arrows fly to the point 100 units behind the spawn point: it faces back, so they fly along +Z.
        node("SpawnPoint", position=[0, 0.15, 1.3], rotation=[0, 180, 0]),
    ]
    bows = [0.0] + ([0.28] if level >= 5 else [])
    for b, y in enumerate(bows):
        for side, x, yaw in (("L", -0.55, -18), ("R", 0.55, 18)):
            turret.append(shape(f"Limb{side}{b or ''}", "Box", "balista_dark_wood", [x, y + 0.05, 0.95], [0, yaw, 0],
                                [1.1, 0.12, 0.14]))
            if gilded:
                turret.append(shape(f"LimbCap{side}{b or ''}", "Sphere", "gold", [x * 1.95, y + 0.05, 0.78],
                                    scale=[0.16, 0.16, 0.16]))
    if gilded:
        turret.append(shape("Plate", "Box", "gold", [0, 0.12, -0.3], scale=[0.34, 0.04, 0.5]))
    parts = [
        shape("Base", "Cylinder", "balista_dark_wood", [0, 0.15, 0], scale=[1.1, 0.15, 1.1]),
        shape("Post", "Cylinder", "balista_wood", [0, 0.6, 0], scale=[0.3, 0.3, 0.3]),
        node("Turret", children=turret, position=[0, 1.05, 0]),
    ]
    return node("Balista", [comp("BalistaStation", {
        "weapon": "Balista/Turret",
        "damage": r(t["damage"][level]),
        "cooldown": r(t["cooldown"][level]),
        "radius": r(t["radius"][level]),
        "arrow": "templates/weapons/balista/arrow",
        "bulletSpawnPoint": "Balista/Turret/SpawnPoint",
        "bulletFlyTime": r(t["bulletFlyTime"][level]),
    })], parts, scale=[s, s, s])


# --- the rocket launcher


def rocket(t):
    return node("Rocket", [
        comp("RocketWeapon", {"sphere": "Rocket", "explosion": "Rocket/Explosion"}),
        comp("SphereCollider", {"isTrigger": True, "radius": ROCKET_BLAST_RADIUS}, enabled=False),
    ], [
        along_z("Body", "Cylinder", "rocket_body", [0, 0, 0], 0.26, 0.9),
        along_z("Nose", "Cone", "rocket_warhead", [0, 0, 0.6], 0.26, 0.35),
        shape("FinV", "Box", "rocket_warhead", [0, 0, -0.35], scale=[0.04, 0.5, 0.25]),
        shape("FinH", "Box", "rocket_warhead", [0, 0, -0.35], scale=[0.5, 0.04, 0.25]),
        node("Flame", [particles(looping=True, playOnAwake=True, duration=1.0, startLifetime=0.25, startSpeed=2.0,
                                 startSize=0.3, rateOverTime=40, maxParticles=20, shapeType="Cone", shapeAngle=10.0,
                                 shapeRadius=0.08, material=material("rocket_flame"))],
             position=[0, 0, -0.5], rotation=[0, 180, 0]),
        explosion_effect("Explosion", ROCKET_BLAST_RADIUS / 2.0, 40, "explosion"),
    ], layer="Weapon")


def rocket_level(level, t):
    s = grow(level)
    tubes = [2, 2, 3, 4, 4, 6][level]
    columns = 2 if tubes in (2, 4) else 3
    rows = math.ceil(tubes / columns)
    pod = [shape("Frame", "Box", "rocket_olive", [0, 0, -0.1], scale=[0.34 * columns + 0.16, 0.34 * rows + 0.16, 1.2])]
    for i in range(tubes):
        x = (i % columns - (columns - 1) / 2.0) * 0.34
        y = (i // columns - (rows - 1) / 2.0) * 0.34
        pod.append(along_z(f"Tube_{i}", "Cylinder", "rocket_steel", [x, y, 0.05], 0.28, 1.2))
        pod.append(along_z(f"Warhead_{i}", "Cone", "rocket_warhead", [x, y, 0.75], 0.2, 0.25))
    if level >= 3:
        pod.append(shape("Stripe", "Box", "gold", [0, 0.17 * rows + 0.09, -0.1], scale=[0.34 * columns, 0.03, 1.0]))
    pod.append(node("SpawnPoint", position=[0, 0, 0.8]))
    parts = [
        shape("Base", "Box", "rocket_olive", [0, 0.15, 0], scale=[1.3, 0.3, 1.3]),
        shape("Mount", "Cylinder", "rocket_steel", [0, 0.5, 0], scale=[0.45, 0.2, 0.45]),
        # The launcher does not turn: the pod stays pitched up along +Z.
        node("Pod", children=pod, position=[0, 1.0, 0], rotation=[-30, 0, 0]),
    ]
    if level >= 5:
        parts += [shape(f"Crate{side}", "Box", "rocket_olive", [x, 0.45, -0.35], scale=[0.35, 0.3, 0.5])
                  for side, x in (("L", -0.5), ("R", 0.5))]
    return node("RocketLauncher", [comp("RocketGunWeapon", {
        "damage": r(t["damage"][level]),
        "cooldown": r(t["cooldown"][level]),
        "radius": r(t["radius"][level]),
        "bomberRadius": r(t["bomberRadius"][level]),
        "bullet": "templates/weapons/rocket/rocket",
        "bulletSpawnPoint": "RocketLauncher/Pod/SpawnPoint",
        "bulletFlyTime": r(t["bulletFlyTime"][level]),
    })], parts, scale=[s, s, s])


# --- the minigun


def minigun_bullet(t):
    return node("MinigunBullet", children=[shape("Tracer", "Sphere", "minigun_tracer", scale=[0.16, 0.16, 0.16])],
                layer="Weapon")


def minigun_level(level, t):
    s = grow(level)
    barrels = [3, 4, 4, 6, 6, 8][level]
    turret = [
        shape("Housing", "Box", "minigun_metal", [0, 0, 0], scale=[0.7, 0.55, 0.9]),
        shape("Drum", "Cylinder", "minigun_yellow", [-0.5, -0.05, -0.05], [0, 0, 90], [0.45, 0.15, 0.45]),
        along_z("Spindle", "Cylinder", "minigun_metal", [0, 0, 0.7], 0.14, 1.0),
        along_z("Clamp", "Cylinder", "minigun_yellow", [0, 0, 1.05], 0.5, 0.1),
    ]
    for i in range(barrels):
        a = 2.0 * math.pi * i / barrels
        turret.append(along_z(f"Barrel_{i}", "Cylinder", "minigun_barrel",
                              [0.17 * math.cos(a), 0.17 * math.sin(a), 0.85], 0.08, 1.1))
    if level >= 3:
        turret += [shape(f"Armor{side}", "Box", "gold", [x, 0, 0.05], scale=[0.05, 0.45, 0.7])
                   for side, x in (("L", -0.38), ("R", 0.38))]
    if level >= 5:
        turret.append(shape("Drum2", "Cylinder", "minigun_yellow", [0.5, -0.05, -0.05], [0, 0, 90], [0.45, 0.15, 0.45]))
    turret.append(node("Muzzle", children=[
        node("Flash", [particles(duration=0.05, startLifetime=0.06, startSpeed=5.0, startSize=0.35, maxParticles=6,
                                 bursts=burst(6), shapeType="Cone", shapeAngle=25.0, shapeRadius=0.1,
                                 simulationSpace="Local", material=material("flash"))]),
    ], position=[0, 0, 1.45]))
    parts = [
        # The beam the tower drops in along; switched off once it has landed.
        shape("Column", "Cylinder", "minigun_beam", [0, 6.0, 0], scale=[0.9, 6.0, 0.9]),
        shape("Base", "Cylinder", "minigun_metal", [0, 0.2, 0], scale=[1.0, 0.2, 1.0]),
        shape("Neck", "Cylinder", "minigun_yellow", [0, 0.6, 0], scale=[0.35, 0.25, 0.35]),
        node("Turret", children=turret, position=[0, 1.1, 0]),
    ]
    return node("Minigun", [comp("MiniGunTower", {
        "weapon": "Minigun/Turret",
        "damage": r(t["damage"][level]),
        "cooldown": r(t["cooldown"][level]),
        "radius": r(t["radius"][level]),
        "bullet": "templates/weapons/minigun/bullet",
        "bulletSpawnPoint": "Minigun/Turret/Muzzle",
        "column": "Minigun/Column",
        "shootParticle": "Minigun/Turret/Muzzle/Flash",
    })], parts, scale=[s, s, s])


# --- the bomber


def bomb(t):
    return node("Bomb", [
        comp("BombersBomb", {"collider": "Bomb", "Renderer": "Bomb/Model", "explosion": "Bomb/Explosion"}),
        comp("SphereCollider", {"isTrigger": True, "radius": BOMB_BLAST_RADIUS}, enabled=False),
    ], [
        node("Model", children=[
            shape("Shell", "Sphere", "bomber_bomb", scale=[0.5, 0.5, 0.5]),
            shape("Fuse", "Cylinder", "bomber_fuse", [0, 0.3, 0], scale=[0.06, 0.08, 0.06]),
            shape("Spark", "Sphere", "flash", [0, 0.4, 0], scale=[0.1, 0.1, 0.1]),
        ]),
        explosion_effect("Explosion", BOMB_BLAST_RADIUS / 2.0, 36, "explosion"),
    ], layer="Weapon")


def bomber_level(level, t):
    s = grow(level)
    gilded = level >= 3
    bucket = [
        shape("Cup", "Cylinder", "bomber_dark", scale=[0.45, 0.08, 0.45]),
        shape("LoadedBomb", "Sphere", "bomber_bomb", [0, 0.2, 0], scale=[0.4, 0.4, 0.4]),
        node("SpawnPoint", position=[0, 0.3, 0]),
    ]
    turret = [
        shape("Body", "Box", "bomber_purple", [0, 0.25, -0.1], scale=[0.9, 0.5, 1.0]),
        shape("Counterweight", "Box", "bomber_dark", [0, 0.45, -0.7], scale=[0.6, 0.4, 0.35]),
        # The throwing arm, pitched up toward +Z.
        node("Arm", children=[
            shape("Beam", "Box", "gold" if gilded else "bomber_dark", [0, 0, 0.6], scale=[0.14, 0.14, 1.3]),
            node("Bucket", children=bucket, position=[0, 0.08, 1.25]),
        ], position=[0, 0.55, -0.2], rotation=[-30, 0, 0]),
    ]
    if gilded:
        turret += [shape(f"Stud{i}", "Sphere", "gold", [x, 0.5, 0.4], scale=[0.14, 0.14, 0.14])
                   for i, x in enumerate((-0.35, 0.35))]
    if level >= 5:
        turret += [shape(f"Spare{i}", "Sphere", "bomber_bomb", [x, 0.65, -0.25], scale=[0.3, 0.3, 0.3])
                   for i, x in enumerate((-0.28, 0.28))]
    parts = [
        shape("Base", "Cylinder", "bomber_dark", [0, 0.15, 0], scale=[1.1, 0.15, 1.1]),
        node("Turret", children=turret, position=[0, 0.3, 0]),
    ]
    # The animator is on the station's own object: the throw clip's Shoot event reaches it there.
    return node("Bomber", [
        comp("BomberStation", {
            "weapon": "Bomber/Turret",
            "damage": r(t["damage"][level]),
            "cooldown": r(t["cooldown"][level]),
            "radius": r(t["radius"][level]),
            "bomb": "templates/weapons/bomber/bomb",
            "bulletSpawnPoint": "Bomber/Turret/Arm/Bucket/SpawnPoint",
            "bulletFlyTime": r(t["bulletFlyTime"][level]),
            "bombLandDistance": r(t["bombLandDistance"][level]),
            "bomberAnimator": "Bomber",
            "bombFlyHeight": BOMB_FLY_HEIGHT,
        }),
        comp("Animator", {"controller": "animations/weapons/bomber"}),
    ], parts, scale=[s, s, s])


def bomber_controller():
    # The throw is shorter than the shortest cooldown even when boosted (0.9 s / 2 against
    # 0.4 s / 1.5): a trigger set meanwhile waits in Idle's transition, so no throw is lost.
    return {"type": "AnimatorControllerAsset", "fields": {
        "parameters": [{"name": "start", "type": "Bool"}, {"name": "Shoot", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": True},
             "transitions": [{"destination": "Throw", "conditions": [{"mode": "If", "parameter": "Shoot"}]}]},
            {"name": "Throw",
             "clip": {"name": "Throw", "length": 0.4, "events": [{"time": 0.15, "functionName": "Shoot"}]},
             "transitions": [{"destination": "Idle", "hasExitTime": True, "exitTime": 1}]},
        ]}}


# --- the crystal tower


def crystal_impale():
    spikes = []
    for i in range(CRYSTAL_SPIKES):
        height = 1.2 + 0.1 * (i % 3)
        effect = node("Burst", [particles(playOnAwake=True, duration=0.3, startLifetime=0.4, startSpeed=3.0,
                                         startSize=0.35, maxParticles=10, bursts=burst(10), shapeType="Sphere",
                                         shapeRadius=0.3, stopAction="Destroy", material=material("crystal_light"))],
                     active=False)
        # The burst is the model's first child: the impale lets it go as the spike starts to grow.
        model = node("Model", children=[effect] + [
            shape("Shard", "Cone", "crystal_pink", [0, height / 2.0, 0], scale=[0.7, height, 0.7]),
            shape("Glint", "Cone", "crystal_light", [0.2, height / 3.0, 0.1], [0, 0, -15], [0.35, height * 0.6, 0.35]),
        ])
        spikes.append(node(f"Spike_{i}", [
            comp("CrystalShard"),
            comp("CapsuleCollider", {"isTrigger": True, "radius": CRYSTAL_SPIKE_RADIUS, "height": 2.0,
                                     "center": [0, 1.0, 0]}),
        ], [model], position=[-(i + 1) * CRYSTAL_SPACING, 0, 0], scale=[0, 0, 0], layer="Weapon"))
    return node("CrystalImpale", [comp("CrystalImpale", {
        "crystals": [f"CrystalImpale/Spike_{i}" for i in range(CRYSTAL_SPIKES)]})], spikes, layer="Weapon")


def crystal_level(level, t):
    s = grow(level)
    gilded = level >= 3
    parts = [
        shape("Base", "Cylinder", "crystal_stone", [0, 0.2, 0], scale=[1.2, 0.2, 1.2]),
        shape("Core", "Cone", "crystal_pink", [0, 1.1, 0], scale=[0.8, 1.6, 0.8]),
        shape("Orb", "Sphere", "gold" if gilded else "crystal_light", [0, 2.1, 0], scale=[0.5, 0.5, 0.5]),
        node("SpawnPoint", position=[0, 0, 0]),
    ]
    for i in range(2 + level // 2):
        a = 2.0 * math.pi * i / (2 + level // 2)
        parts.append(shape(f"Shard_{i}", "Cone", "crystal_pink", [0.45 * math.cos(a), 0.6, 0.45 * math.sin(a)],
                           [20 * math.sin(a), 0, -20 * math.cos(a)], [0.3, 0.8, 0.3]))
    if level >= 5:
        parts.append(shape("Crown", "Cylinder", "gold", [0, 1.8, 0], scale=[0.6, 0.05, 0.6]))
    return node("CrystalTower", [comp("CrystalWeapon", {
        "damage": r(t["damage"][level]),
        "cooldown": r(t["cooldown"][level]),
        "radius": r(t["radius"][level]),
        "impale": "templates/weapons/crystal/impale",
        "bulletSpawnPoint": "CrystalTower/SpawnPoint",
    })], parts, scale=[s, s, s])


# --- the dragon


def dragon_fireball():
    return node("Fireball", children=[
        shape("Core", "Sphere", "dragon_fire", scale=[0.6, 0.6, 0.6]),
        node("Flame", [particles(looping=True, playOnAwake=True, duration=1.0, startLifetime=0.3, startSpeed=1.0,
                                 startSize=0.5, rateOverTime=30, maxParticles=20, shapeType="Sphere",
                                 shapeRadius=0.2, material=material("dragon_fire"))]),
    ], layer="Weapon")


def dragon_pillar():
    # The pillar component on a child: at its end the pillar's parent object (the whole) is destroyed.
    return node("FirePillar", children=[
        node("Pillar", [
            comp("DragonFirePillar", {"lifeTime": DRAGON_PILLAR_LIFETIME, "puddle": "FirePillar/Pillar/Puddle"}),
            comp("CapsuleCollider", {"isTrigger": True, "radius": DRAGON_PILLAR_RADIUS, "height": 4.0,
                                     "center": [0, 1.0, 0]}),
        ], [
            node("Puddle", children=[
                shape("Fire", "Cylinder", "dragon_fire", [0, 0.05, 0],
                      scale=[DRAGON_PILLAR_RADIUS * 2, 0.05, DRAGON_PILLAR_RADIUS * 2]),
                shape("Column", "Cone", "dragon_fire", [0, 1.2, 0], scale=[1.4, 2.4, 1.4]),
            ]),
            node("Flames", [particles(looping=True, playOnAwake=True, duration=1.0, startLifetime=0.6,
                                      startSpeed=3.0, startSize=0.6, rateOverTime=40, maxParticles=40,
                                      shapeType="Cone", shapeAngle=10.0, shapeRadius=DRAGON_PILLAR_RADIUS * 0.7,
                                      material=material("dragon_fire"))], rotation=[-90, 0, 0]),
        ], layer="Weapon"),
    ], layer="Weapon")


def dragon_level(level, t):
    s = grow(level)
    gilded = level >= 3
    head = [
        shape("Skull", "Box", "dragon_green", [0, 0, 0.1], scale=[0.5, 0.45, 0.7]),
        shape("Jaw", "Box", "dragon_belly", [0, -0.2, 0.3], scale=[0.4, 0.12, 0.5]),
        node("Mouth", position=[0, -0.05, 0.6]),
    ]
    head += [shape(f"Horn{side}", "Cone", "gold" if gilded else "dragon_belly", [x, 0.3, -0.1], [-30, 0, 0],
                   [0.12, 0.4, 0.12]) for side, x in (("L", -0.18), ("R", 0.18))]
    turret = [
        shape("Body", "Capsule", "dragon_green", [0, 0.6, -0.2], [70, 0, 0], [0.8, 0.7, 0.8]),
        shape("Belly", "Sphere", "dragon_belly", [0, 0.45, 0.05], scale=[0.55, 0.6, 0.5]),
        node("Head", children=head, position=[0, 1.5, 0.45]),
    ]
    wings = 2 if level < 5 else 4
    for i in range(wings):
        side = -1 if i % 2 == 0 else 1
        turret.append(shape(f"Wing_{i}", "Box", "dragon_green", [side * 0.7, 1.0 + 0.25 * (i // 2), -0.3],
                            [0, 0, side * 25], [0.9, 0.05, 0.5]))
    parts = [
        shape("Base", "Cylinder", "sword_stone", [0, 0.15, 0], scale=[1.1, 0.15, 1.1]),
        node("Turret", children=turret, position=[0, 0.3, 0]),
    ]
    return node("Dragon", [comp("DragonWeaponStation", {
        "weapon": "Dragon/Turret",
        "damage": r(t["damage"][level]),
        "cooldown": r(t["cooldown"][level]),
        "radius": r(t["radius"][level]),
        "bullet": "templates/weapons/dragon/fireball",
        "firePillar": "templates/weapons/dragon/pillar",
        "bulletSpawnPoint": "Dragon/Turret/Head/Mouth",
        "bulletFlyTime": r(t["bulletFlyTime"][level]),
        "pillarSpawnDistance": r(t["pillarSpawnDistance"][level]),
    })], parts, scale=[s, s, s])


# --- the flower


def flower_level(level, t):
    s = grow(level)
    radius = t["radius"][level]
    # The model grows with the level, the bite's reach does not: it is sized in world units.
    bite_radius = (radius / 2.0 + FLOWER_BITE_EXTRA) / s
    petals = [5, 5, 6, 6, 7, 8][level]
    head = [shape("Mouth", "Sphere", "flower_mouth", [0, 0, 0.15], scale=[0.55, 0.5, 0.4])]
    for i in range(petals):
        a = 360.0 * i / petals
        head.append(shape(f"Petal_{i}", "Sphere", "gold" if level >= 3 and i % 2 == 0 else "flower_petal",
                          [0.45 * math.cos(math.radians(a)), 0.45 * math.sin(math.radians(a)), 0],
                          [0, 0, a], [0.45, 0.25, 0.1]))
    head.append(node("Bite", [
        comp("FlowerBite"),
        comp("SphereCollider", {"isTrigger": True, "radius": r(bite_radius)}, enabled=False),
    ], position=[0, -1.3 / s, r(radius / 2.0 / s)], layer="Weapon"))
    parts = [
        shape("Pot", "Cylinder", "flower_mouth", [0, 0.25, 0], scale=[0.8, 0.25, 0.8]),
        shape("Stem", "Cylinder", "flower_stem", [0, 0.9, 0], scale=[0.15, 0.45, 0.15]),
        shape("LeafL", "Sphere", "flower_stem", [-0.3, 0.8, 0], [0, 0, 30], [0.4, 0.1, 0.2]),
        shape("LeafR", "Sphere", "flower_stem", [0.3, 0.9, 0], [0, 0, -30], [0.4, 0.1, 0.2]),
        # The beam it grows out of; switched off at once.
        shape("Column", "Cylinder", "sword_beam", [0, 6.0, 0], scale=[0.9, 6.0, 0.9]),
        node("Head", children=head, position=[0, 1.5, 0]),
    ]
    # The animator on the flower's own object: the bite clip's Kusь event reaches it there.
    return node("Flower", [
        comp("FlowerWeapon", {
            "weapon": "Flower/Head",
            "damage": r(t["damage"][level]),
            "cooldown": r(t["cooldown"][level]),
            "radius": r(radius),
            "collider": "Flower/Head/Bite",
            "animator": "Flower",
            "column": "Flower/Column",
            "bite": "Flower/Head/Bite",
        }),
        comp("Animator", {"controller": "animations/weapons/flower"}),
    ], parts, scale=[s, s, s])


def flower_controller():
    # The bite is shorter than the shortest cooldown even when boosted (0.6 s / 2 against 0.25 s).
    return {"type": "AnimatorControllerAsset", "fields": {
        "parameters": [{"name": "start", "type": "Bool"}, {"name": "bite", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": True},
             "transitions": [{"destination": "Bite", "conditions": [{"mode": "If", "parameter": "bite"}]}]},
            {"name": "Bite",
             "clip": {"name": "Bite", "length": 0.25, "events": [{"time": 0.08, "functionName": "Kusь"}]},
             "transitions": [{"destination": "Idle", "hasExitTime": True, "exitTime": 1}]},
        ]}}


# --- the sword tower


def sword_strike():
    # The blade that falls on a struck character; it goes 0.5 s after the blow lands.
    return node("SwordStrike", children=[
        shape("Blade", "Box", "sword_steel", [0, 2.2, 0], scale=[0.12, 1.6, 0.35]),
        shape("Hilt", "Box", "gold", [0, 3.1, 0], scale=[0.5, 0.1, 0.15]),
        node("Flash", [particles(playOnAwake=True, duration=0.3, startLifetime=0.3, startSpeed=2.0, startSize=0.4,
                                 maxParticles=8, bursts=burst(8), shapeType="Sphere", shapeRadius=0.3,
                                 material=material("sword_beam"))], position=[0, 0.5, 0]),
    ], layer="Weapon")


def sword_level(level, t):
    s = grow(level)
    gilded = level >= 3
    blades = int(t["targetCount"][level])
    parts = [
        shape("Base", "Cylinder", "sword_stone", [0, 0.2, 0], scale=[1.1, 0.2, 1.1]),
        shape("Pillar", "Box", "sword_stone", [0, 0.8, 0], scale=[0.5, 1.0, 0.5]),
        shape("Column", "Cylinder", "sword_beam", [0, 6.0, 0], scale=[0.9, 6.0, 0.9]),
        node("Beam", [particles(duration=0.4, startLifetime=0.4, startSpeed=6.0, startSize=0.5, maxParticles=16,
                                bursts=burst(16), shapeType="Cone", shapeAngle=8.0, shapeRadius=0.2,
                                material=material("sword_beam"))], position=[0, 1.4, 0], rotation=[-90, 0, 0]),
    ]
    for i in range(blades):
        a = 360.0 * i / blades
        parts.append(node(f"Blade_{i}", children=[
            shape("Steel", "Box", "sword_steel", [0, 0.6, 0], scale=[0.1, 1.2, 0.25]),
            shape("Guard", "Box", "gold" if gilded else "sword_stone", [0, 0.0, 0], scale=[0.4, 0.08, 0.1]),
        ], position=[0.35 * math.cos(math.radians(a)), 1.5, 0.35 * math.sin(math.radians(a))], rotation=[0, -a, 15]))
    return node("SwordTower", [comp("SwordWeapon", {
        "damage": r(t["damage"][level]),
        "cooldown": r(t["cooldown"][level]),
        "radius": r(t["radius"][level]),
        "targetCount": blades,
        "bullet": "templates/weapons/sword/strike",
        "column": "SwordTower/Column",
        "bulletFlyTime": r(t["bulletFlyTime"][level]),
        "swordBeam": "SwordTower/Beam",
    })], parts, scale=[s, s, s])


# --- the doll


def doll_level(level, t):
    arm = t["armLength"][level]
    dolls = [3, 3, 3, 4, 4, 5][level]
    gilded = level >= 3
    # Not scaled with the level: the arm's length is balance (world units), the dolls keep their size.
    carried = [shape("Arm", "Box", "doll_wood", [0, 0.9, 0], scale=[0.15, 0.1, 2 * arm])] if dolls == 2 else []
    for i in range(dolls):
        a = 2.0 * math.pi * i / dolls
        x, z = arm * math.sin(a), arm * math.cos(a)
        if dolls != 2:
            carried.append(shape(f"Arm_{i}", "Box", "doll_wood", [x / 2, 0.9, z / 2], [0, math.degrees(a), 0],
                                 [0.15, 0.1, arm]))
        carried.append(node(f"Doll_{i}", [
            comp("DollController", {"damage": r(t["damage"][level])}),
            comp("SphereCollider", {"isTrigger": True, "radius": DOLL_TRIGGER_RADIUS, "center": [0, 0.8, 0]}),
        ], [
            shape("Body", "Sphere", "gold" if gilded and i == 0 else "doll_red", [0, 0.5, 0], scale=[0.7, 0.9, 0.7]),
            shape("Head", "Sphere", "doll_red", [0, 1.15, 0], scale=[0.5, 0.5, 0.5]),
            shape("Face", "Sphere", "doll_face", [0, 1.15, 0.15], scale=[0.32, 0.32, 0.25]),
        ], position=[x, 0, z], layer="Weapon"))
    return node("Doll", children=[
        shape("Base", "Cylinder", "doll_wood", [0, 0.15, 0], scale=[1.0, 0.15, 1.0]),
        shape("Axle", "Cylinder", "doll_wood", [0, 0.6, 0], scale=[0.2, 0.4, 0.2]),
        node("Carrier", [comp("SpinningCarrier", {"degreesPerSecond": r(t["degreesPerSecond"][level])})], carried),
    ])


# --- the defending totem


def totem():
    body = [
        shape("Trunk", "Cylinder", "totem_wood", [0, 1.2, 0], scale=[0.8, 1.2, 0.8]),
        shape("EyeL", "Sphere", "totem_eye", [-0.18, 1.9, 0.38], scale=[0.18, 0.18, 0.1]),
        shape("EyeR", "Sphere", "totem_eye", [0.18, 1.9, 0.38], scale=[0.18, 0.18, 0.1]),
        shape("Brow", "Box", "gold", [0, 2.1, 0.38], scale=[0.6, 0.1, 0.1]),
        node("SpawnPoint", position=[0, 2.6, 0]),
    ]
    return node("DefendingTotem", [
        comp("TotemWeapon", {
            "weapon": "DefendingTotem/Body",
            "damage": TOTEM["damage"],
            "cooldown": TOTEM["cooldown"],
            "radius": TOTEM["radius"],
            "targetCount": TOTEM["targetCount"],
            "bulletSpawnPoint": "DefendingTotem/Body/SpawnPoint",
            "bulletFlyTime": TOTEM["bulletFlyTime"],
            "animator": "DefendingTotem",
            "bullet": "templates/weapons/totem/bolt",
            "killsToDeath": TOTEM["killsToDeath"],
        }),
        comp("Animator", {"controller": "animations/weapons/totem"}),
    ], [
        shape("Base", "Cylinder", "sword_stone", [0, 0.1, 0], scale=[1.2, 0.1, 1.2]),
        node("Body", children=body),
    ])


def totem_bolt():
    return node("TotemBolt", [
        comp("DefendingTotemBullet", {"trails": ["TotemBolt/Trail"]}),
        comp("SphereCollider", {"isTrigger": True, "radius": TOTEM_BOLT_RADIUS}),
    ], [
        shape("Core", "Sphere", "totem_bolt", scale=[0.4, 0.4, 0.4]),
        node("Trail", [particles(looping=True, playOnAwake=True, duration=1.0, startLifetime=0.3, startSpeed=0.2,
                                 startSize=0.3, rateOverTime=30, maxParticles=12, shapeType="Sphere",
                                 shapeRadius=0.1, stopAction="Destroy", material=material("totem_bolt"))]),
    ], layer="Weapon")


def totem_controller():
    return {"type": "AnimatorControllerAsset", "fields": {
        "parameters": [{"name": "Idle", "type": "Trigger"}, {"name": "Attack", "type": "Trigger"},
                       {"name": "Die", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": True},
             "transitions": [{"destination": "Attack", "conditions": [{"mode": "If", "parameter": "Attack"}]},
                             {"destination": "Die", "conditions": [{"mode": "If", "parameter": "Die"}]}]},
            {"name": "Attack",
             "clip": {"name": "Attack", "length": 0.4, "events": [{"time": 0.2, "functionName": "Shoot"}]},
             "transitions": [{"destination": "Idle", "hasExitTime": True, "exitTime": 1}]},
            {"name": "Die", "clip": {"name": "Die", "length": 1}},
        ]}}


# --- the ice tower


def ice_shard(t):
    return node("Shard", [
        comp("FreezeBullet", {"particleSystem": "Shard/Frost"}),
        comp("SphereCollider", {"isTrigger": True, "radius": ICE_SHARD_RADIUS}),
    ], [
        shape("Crystal", "Cone", "ice_crystal", [0, 0, 0], [180, 0, 0], [0.3, 0.6, 0.3]),
        node("Frost", [particles(duration=0.4, startLifetime=0.5, startSpeed=3.0, startSize=0.3, maxParticles=16,
                                 bursts=burst(16), shapeType="Sphere", shapeRadius=0.3, material=material("ice_frost"))]),
    ], layer="Weapon")


def icetower_level(level, t):
    s = grow(level)
    spikes = [1, 1, 2, 2, 3, 4][level]
    top = [shape("Core", "Sphere", "ice_crystal", [0, 0.35, 0], scale=[0.55, 0.8, 0.55])]
    for i in range(spikes):
        a = 2.0 * math.pi * i / spikes
        top.append(shape(f"Spike_{i}", "Cone", "ice_crystal", [0.35 * math.cos(a), 0.2, 0.35 * math.sin(a)],
                         [math.degrees(0.4) * math.sin(a), 0, -math.degrees(0.4) * math.cos(a)], [0.2, 0.5, 0.2]))
    if level >= 3:
        top.append(shape("Crown", "Cylinder", "gold", [0, -0.05, 0], scale=[0.8, 0.04, 0.8]))
    top.append(node("SpawnPoint", position=[0, 0.9, 0]))
    parts = [
        shape("Base", "Cylinder", "ice_stone", [0, 0.25, 0], scale=[1.1, 0.25, 1.1]),
        shape("Pillar", "Cylinder", "ice_stone", [0, 0.9, 0], scale=[0.55, 0.45, 0.55]),
        node("Top", children=top, position=[0, 1.4, 0]),
    ]
    if level >= 5:
        parts.append(shape("Ring", "Cylinder", "gold", [0, 0.5, 0], scale=[1.15, 0.05, 1.15]))
    return node("Icetower", [comp("FreezeTower", {
        "damage": r(t["damage"][level]),
        "cooldown": r(t["cooldown"][level]),
        "radius": r(t["radius"][level]),
        "bullet": "templates/weapons/icetower/shard",
        "bulletSpawnPoint": "Icetower/Top/SpawnPoint",
        "bulletFlyTime": r(t["bulletFlyTime"][level]),
    })], parts, scale=[s, s, s])


# --- the electric cannon and the fire tower


def chain_charge(name, colour):
    return node(name, [], [
        shape("Ball", "Sphere", colour, scale=[0.2, 0.2, 0.2]),
        node("Glow", [particles(looping=True, playOnAwake=True, duration=1.0, startLifetime=0.3, startSpeed=0.6,
                                startSize=0.12, rateOverTime=20, maxParticles=12, shapeType="Sphere", shapeRadius=0.1,
                                simulationSpace="Local", material=material(colour))]),
    ], layer="Weapon")


def idle_controller():
    return {"type": "AnimatorControllerAsset", "fields": {
        "parameters": [{"name": "start", "type": "Bool"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": True}}]}}


def chain_fields(prefix, level, t):
    return {
        "damage": r(t["damage"][level]),
        "cooldown": r(t["cooldown"][level]),
        "radius": r(t["radius"][level]),
        "chainLength": int(t["chainLenght"][level]),
        "moveTime": CHAIN_MOVE_TIME,
        "scaleFactor": CHAIN_CHARGE_SIZE,
        "bulletTemplate": f"templates/weapons/{prefix}/charge",
    }


def tesla_level(level, t):
    s = grow(level)
    gilded = level >= 3
    rings = [2, 2, 3, 3, 4, 5][level]
    coil = [shape(f"Ring_{i}", "Cylinder", "gold" if gilded and i == rings - 1 else "tesla_copper", [0, 0.2 + 0.25 * i, 0],
                  scale=[0.6 - 0.05 * i, 0.05, 0.6 - 0.05 * i]) for i in range(rings)]
    coil.append(shape("Rod", "Cylinder", "tesla_dark", [0, 0.5, 0], scale=[0.16, 0.55, 0.16]))
    coil.append(node("ChargePoint", position=[0, 1.25, 0]))
    parts = [
        shape("Base", "Box", "tesla_dark", [0, 0.2, 0], scale=[1.2, 0.4, 1.2]),
        node("Coil", [comp("Animator", {"controller": "animations/weapons/tesla"})], coil, position=[0, 0.4, 0]),
    ]
    fields = chain_fields("tesla", level, t)
    fields["bulletSpawnPoint"] = "Tesla/Coil/ChargePoint"
    return node("Tesla", [comp("ElectricCannon", fields)], parts, scale=[s, s, s])


def firetower_level(level, t):
    s = grow(level)
    gilded = level >= 3
    parts = [
        shape("Base", "Cylinder", "fire_brick", [0, 0.3, 0], scale=[1.1, 0.3, 1.1]),
        shape("Tower", "Cylinder", "fire_brick", [0, 1.1, 0], scale=[0.7, 0.5, 0.7]),
        shape("Bowl", "Cylinder", "gold" if gilded else "tesla_dark", [0, 1.65, 0], scale=[0.95, 0.08, 0.95]),
        node("ChargePoint", position=[0, 2.1, 0]),
    ]
    parts += [shape(f"Merlon_{i}", "Box", "fire_brick", [0.42 * math.cos(a), 1.8, 0.42 * math.sin(a)],
                    scale=[0.2, 0.25, 0.2])
              for i, a in enumerate(2.0 * math.pi * k / [3, 4, 4, 5, 6, 6][level] for k in range([3, 4, 4, 5, 6, 6][level]))]
    if level >= 5:
        parts.append(shape("Band", "Cylinder", "gold", [0, 0.9, 0], scale=[0.72, 0.05, 0.72]))
    fields = chain_fields("firetower", level, t)
    fields["bulletSpawnPoint"] = "Firetower/ChargePoint"
    return node("Firetower", [comp("FireTowerWeapon", fields)], parts, scale=[s, s, s])


# --- the hammer


def hummer_dust(t):
    return node("Dust", [particles(playOnAwake=True, duration=0.4, startLifetime=0.6, startSpeed=4.0, startSize=0.6,
                                   maxParticles=24, bursts=burst(24), shapeType="Sphere", shapeRadius=0.6,
                                   stopAction="Destroy", material=material("hummer_dust"))])


def hummer_level(level, t):
    s = grow(level)
    gilded = level >= 3
    # The model does not move (clips carry events only): the head rests over the spot it strikes.
    reach = HUMMER_REACH / s  # the model is scaled, the strike point is not
    head = [
        shape("Head", "Box", "gold" if level >= 5 else "hummer_head", [0, 0.5, 0], scale=[0.9, 0.7, 1.4]),
        shape("Face", "Box", "gold" if gilded else "hummer_head", [0, 0.1, 0], scale=[0.95, 0.1, 1.45]),
    ]
    parts = [
        shape("Base", "Box", "hummer_head", [0, 0.2, 0], scale=[1.0, 0.4, 1.0]),
        shape("Post", "Cylinder", "hummer_handle", [0, 0.9, 0], scale=[0.3, 0.5, 0.3]),
        along_z("Handle", "Cylinder", "hummer_handle", [0, 1.4, reach / 2.0], 0.2, reach),
        node("Hammer", [
            comp("HammerImpulse", {
                "damage": r(t["damage"][level]),
                "smashImpulseRadius": r(t["radius"][level] / s),
                "smashImpulseMultiplayer": 1,
                "sphere": "Hummer/Hammer",
                "mainAnimator": "Hummer",
            }),
            comp("SphereCollider", {"isTrigger": True, "radius": 0}, enabled=False),
            comp("AnimationParticleInstancer", {"point": "Hummer/Hammer", "vfx": "templates/weapons/hummer/dust",
                                                "instanceAndUnParent": True}),
        ], head, position=[0, 0.1, reach], layer="Weapon"),
    ]
    return node("Hummer", [
        comp("Animator", {"controller": "animations/weapons/hummer", "speed": r(t["speed"][level])}),
        comp("WeaponsAnimator"),
    ], parts, scale=[s, s, s])


def hummer_controller():
    return {"type": "AnimatorControllerAsset", "fields": {
        "parameters": [{"name": "start", "type": "Bool"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": True},
             "transitions": [{"destination": "Smash", "conditions": [{"mode": "If", "parameter": "start"}]}]},
            {"name": "Smash",
             "clip": {"name": "Smash", "length": 1, "loop": True,
                      "events": [{"time": HUMMER_IMPACT_TIME, "functionName": "HammerSmash"}]},
             "transitions": [{"destination": "Idle", "conditions": [{"mode": "IfNot", "parameter": "start"}]}]},
        ]}}


# --- the second family's towers


def poison_bullet(name, component, radius, model):
    return node(name, [comp(component), comp("SphereCollider", {"isTrigger": True, "radius": radius})], model,
                layer="Weapon")


def tower_body(name, base_mat, top_mat, level, top_children, height=1.4):
    s = grow(level)
    parts = [
        shape("Base", "Cylinder", base_mat, [0, 0.25, 0], scale=[1.1, 0.25, 1.1]),
        shape("Pillar", "Cylinder", base_mat, [0, 0.9, 0], scale=[0.55, 0.45, 0.55]),
        node("Top", children=top_children + [node("SpawnPoint", position=[0, 0.6, 0])], position=[0, height, 0]),
    ]
    if level >= 3:
        parts.append(shape("Crown", "Cylinder", "gold", [0, height - 0.05, 0], scale=[0.8, 0.04, 0.8]))
    if level >= 5:
        parts.append(shape("Ring", "Cylinder", "gold", [0, 0.5, 0], scale=[1.15, 0.05, 1.15]))
    return parts, s


def projectile_tower(prefix, root, component, level, t, top, extra=None):
    parts, s = tower_body(root, top[0], top[1], level, top[2])
    fields = {
        "damage": r(t["damage"][level]),
        "cooldown": r(t["cooldown"][level]),
        "radius": r(t["radius"][level]),
        "bullet": f"templates/weapons/{prefix}/bullet",
        "bulletSpawnPoint": f"{root}/Top/SpawnPoint",
        "bulletFlyTime": r(t["bulletFlyTime"][level]),
    }
    fields.update(extra or {})
    return node(root, [comp(component, fields)], parts, scale=[s, s, s])


def scorpion_level(level, t):
    tail = [shape(f"Tail_{i}", "Sphere", "scorpion_shell", [0, 0.15 * i, -0.1 * i], scale=[0.3, 0.3, 0.3])
            for i in range(2 + level // 2)]
    tail.append(shape("Sting", "Cone", "scorpion_venom", [0, 0.2 + 0.15 * len(tail), -0.05], [150, 0, 0],
                      [0.15, 0.3, 0.15]))
    return projectile_tower("scorpion", "Scorpion", "ScorpionTower", level, t,
                            ("scorpion_shell", "scorpion_venom", [shape("Body", "Sphere", "scorpion_shell", [0, 0.1, 0],
                                                                        scale=[0.7, 0.4, 0.9])] + tail))


def stun_level(level, t):
    top = [shape("Orb", "Sphere", "stun_black", [0, 0.2, 0], scale=[0.7, 0.7, 0.7])]
    top += [shape(f"Spark_{i}", "Sphere", "stun_spark", [0.4 * math.cos(a), 0.2, 0.4 * math.sin(a)],
                  scale=[0.15, 0.15, 0.15])
            for i, a in enumerate(2.0 * math.pi * k / (3 + level // 2) for k in range(3 + level // 2))]
    return projectile_tower("stuntower", "StunTower", "StunTower", level, t, ("stun_black", "stun_spark", top))


def stun_shell(t):
    return node("Shell", [comp("StunBullet", {"explosion": "Shell/Explosion"}),
                          comp("SphereCollider", {"isTrigger": True, "radius": STUN_SHELL_RADIUS})], [
        shape("Ball", "Sphere", "stun_black", scale=[0.4, 0.4, 0.4]),
        explosion_effect("Explosion", STUN_SHELL_RADIUS * 1.5, 30, "stun_spark"),
    ], layer="Weapon")


def time_level(level, t):
    parts, s = tower_body("Time", "time_brass", "time_face", level, [
        shape("Clock", "Cylinder", "time_face", [0, 0.3, 0], [90, 0, 0], [0.9, 0.06, 0.9]),
        shape("Rim", "Cylinder", "time_brass", [0, 0.3, -0.02], [90, 0, 0], [1.0, 0.04, 1.0]),
        shape("Hand", "Box", "stun_black", [0, 0.45, 0.05], scale=[0.05, 0.35, 0.02]),
    ], height=1.5)
    parts.append(node("Zone", [particles(duration=0.6, startLifetime=0.8, startSpeed=4.0, startSize=0.4,
                                         maxParticles=30, bursts=burst(30), shapeType="Sphere", shapeRadius=0.8,
                                         material=material("time_bubble"))], position=[0, 1.8, 0]))
    return node("Time", [comp("TimeWeapon", {
        "damage": r(t["damage"][level]),
        "cooldown": r(t["cooldown"][level]),
        "radius": r(t["radius"][level]),
        "targetCount": int(t["targetCount"][level]),
        "bullet": "templates/weapons/timeweapon/bubble",
        "bulletFlyTime": r(t["bulletFlyTime"][level]),
        "timeZone": "Time/Zone",
    })], parts, scale=[s, s, s])


def time_bubble(t):
    return node("ClockBubble", children=[
        shape("Bubble", "Sphere", "time_bubble", [0, -2.2, 0], scale=[1.8, 1.8, 1.8]),
        shape("Dial", "Cylinder", "time_face", [0, -1.2, 0], [90, 0, 0], [0.5, 0.03, 0.5]),
    ], layer="Weapon")


def hex_level(level, t):
    s = grow(level)
    gilded = level >= 3
    spawner = node("Spawner", [
        comp("ChickenProjectleSpawner", {
            "damage": r(t["damage"][level]),
            "cooldown": r(t["speed"][level]),
            "radius": r(t["radius"][level]),
            "bullet": "templates/weapons/hex/bolt",
            "rotationPivot": "Hex/Turret/Spawner/Pivot",
        }),
        comp("Animator", {"controller": "animations/weapons/hex"}),
    ], [
        shape("Wand", "Cylinder", "gold" if gilded else "hex_purple", [0, 0, 0.3], [90, 0, 0], [0.1, 0.4, 0.1]),
        shape("Gem", "Sphere", "hex_bolt", [0, 0, 0.75], scale=[0.22, 0.22, 0.22]),
        node("Pivot", position=[0, 0, 0.9]),
    ])
    turret = [shape("Hat", "Cone", "hex_purple", [0, 0.5, 0], scale=[0.8, 0.9, 0.8]),
              shape("Brim", "Cylinder", "gold" if level >= 5 else "hex_purple", [0, 0.05, 0], scale=[1.1, 0.04, 1.1]),
              spawner]
    parts = [
        shape("Base", "Cylinder", "hex_purple", [0, 0.25, 0], scale=[1.0, 0.25, 1.0]),
        shape("Pillar", "Cylinder", "stun_black", [0, 0.8, 0], scale=[0.5, 0.35, 0.5]),
        node("Turret", children=turret, position=[0, 1.2, 0]),
    ]
    return node("Hex", children=parts, scale=[s, s, s])


def hex_bolt(t):
    return node("HexBolt", [
        comp("ChickenController", {"Chicken": "templates/weapons/hex/chicken", "boom": "HexBolt/Boom"}),
        comp("SphereCollider", {"isTrigger": True, "radius": HEX_BOLT_RADIUS}),
    ], [
        shape("Bolt", "Sphere", "hex_bolt", scale=[0.35, 0.35, 0.35]),
        explosion_effect("Boom", 0.6, 20, "hex_bolt"),
    ], layer="Weapon")


def chicken(t):
    # Created 5 units below the character it replaces: the model stands 5 units up its root.
    return node("Chicken", children=[node("Model", children=[
        shape("Body", "Sphere", "chicken_white", [0, 0.45, 0], scale=[0.6, 0.55, 0.75]),
        shape("Head", "Sphere", "chicken_white", [0, 0.9, 0.3], scale=[0.35, 0.35, 0.35]),
        shape("Comb", "Box", "chicken_red", [0, 1.1, 0.3], scale=[0.06, 0.15, 0.2]),
        shape("Beak", "Cone", "chicken_beak", [0, 0.9, 0.5], [90, 0, 0], [0.1, 0.15, 0.1]),
    ], position=[0, 5, 0])])


def hex_controller():
    return {"type": "AnimatorControllerAsset", "fields": {
        "parameters": [{"name": "start", "type": "Bool"}, {"name": "prepare", "type": "Bool"},
                       {"name": "shoot", "type": "Trigger"}],
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": True},
             "transitions": [{"destination": "Shoot", "conditions": [{"mode": "If", "parameter": "shoot"}]}]},
            # Shorter than the shortest cooldown even when boosted (0.7 s / 2 against 0.3 s).
            {"name": "Shoot",
             "clip": {"name": "Shoot", "length": 0.3, "events": [{"time": 0.1, "functionName": "ShootHex"}]},
             "transitions": [{"destination": "Idle", "hasExitTime": True, "exitTime": 1}]},
        ]}}


def stonehead_level(level, t):
    s = grow(level)
    reach = t["scale"][level] / s  # the flame's box lies in the scaled model
    gilded = level >= 3
    turret = [
        shape("Head", "Box", "stonehead_stone", [0, 0, 0], scale=[0.9, 0.9, 0.9]),
        shape("Brow", "Box", "gold" if gilded else "stonehead_stone", [0, 0.3, 0.45], scale=[0.9, 0.15, 0.1]),
        shape("Mouth", "Box", "stun_black", [0, -0.15, 0.46], scale=[0.4, 0.15, 0.05]),
        node("Flame", [particles(duration=0.6, startLifetime=0.35, startSpeed=reach / 0.35, startSize=0.6,
                                 rateOverTime=80, maxParticles=60, shapeType="Cone", shapeAngle=12.0, shapeRadius=0.15,
                                 material=material("stonehead_flame"))], position=[0, -0.15, 0.5]),
    ]
    if level >= 5:
        turret.append(shape("Crown", "Cone", "gold", [0, 0.6, 0], scale=[0.5, 0.3, 0.5]))
    parts = [
        shape("Base", "Cylinder", "stonehead_stone", [0, 0.25, 0], scale=[1.1, 0.25, 1.1]),
        node("Turret", [
            comp("IceFlamethrower", {
                "cooldown": r(t["cooldown"][level]),
                "radius": r(t["radius"][level]),
                "flame": "Stonehead/Turret/Flame",
                "root": "Stonehead",
                "immutableTime": 0.1,
            }),
            comp("BoxCollider", {"isTrigger": True, "size": [r(2.0 / s), r(2.0 / s), r(reach)],
                                 "center": [0, 0, r(reach / 2.0)]}, enabled=False),
        ], turret, position=[0, 1.1, 0], layer="Weapon"),
    ]
    return node("Stonehead", children=parts, scale=[s, s, s])


def bomb_level(level, t):
    s = grow(level)
    reach = BOMB_REACH / s
    sticks = [shape(f"Stick_{i}", "Cylinder", "bomb_stick", [0.14 * (i - (2 + level // 2 - 1) / 2.0), 0.3, 0],
                    scale=[0.12, 0.3, 0.12]) for i in range(2 + level // 2)]
    sticks.append(shape("Fuse", "Cylinder", "bomber_fuse", [0, 0.7, 0], scale=[0.03, 0.12, 0.03]))
    parts = [
        shape("Crate", "Box", "bomb_crate", [0, 0.3, 0], scale=[1.0, 0.6, 1.0]),
        shape("Plunger", "Cylinder", "gold" if level >= 3 else "stun_black", [0, 0.8, 0], scale=[0.1, 0.25, 0.1]),
        node("Charge", [
            comp("ExplosionWeapon", {
                "cooldown": r(t["cooldown"][level]),
                "smashImpulseRadius": r(t["radius"][level] / s),
                "collider": "Dynamite/Charge",
                "explosion": "templates/weapons/bomb/explosion",
                "renderer": "Dynamite/Charge/Model",
                "smashImpulseMultiplayer": 1,
            }),
            comp("SphereCollider", {"isTrigger": True, "radius": 0.1}, enabled=False),
        ], [node("Model", children=sticks)], position=[0, 0, reach], layer="Weapon"),
    ]
    return node("Dynamite", children=parts, scale=[s, s, s])


def bomb_explosion(t):
    n = explosion_effect("Explosion", 2.0, 48, "explosion")
    n["components"][0]["fields"]["playOnAwake"] = True
    return n


# --- the whole family


def read_tables():
    tables = {}
    for prefix, needed in PARAMETERS.items():
        path = CONTENT / "data" / "weapons" / "upgrades" / f"{prefix}.json"
        doc = json.loads(path.read_text())
        data = doc.get("fields", {}).get("Data", {})
        keys, values = data.get("keys", []), data.get("values", [])
        if doc.get("type") != "WeaponUpgradeData" or len(keys) != len(values):
            sys.exit(f"{path}: expected a WeaponUpgradeData with as many keys as values")
        table = {k: v.get("data", []) for k, v in zip(keys, values)}
        missing = [p for p in needed if p not in table]
        extra = [p for p in table if p not in needed]
        short = [p for p in table if len(table[p]) != LEVELS]
        if missing or extra or short:
            sys.exit(f"{path}: missing {missing}, unused {extra}, not {LEVELS} levels long {short}")
        tables[prefix] = table
    return tables


def outputs(tables):
    files = {}

    def put(asset_id, doc):
        files[CONTENT / f"{asset_id}.json"] = json.dumps(doc, indent=2) + "\n"

    levels = {"knife": knife_level, "cannon": cannon_level, "balista": balista_level, "rocket": rocket_level,
              "minigun": minigun_level, "bomber": bomber_level,
              "crystal": crystal_level, "dragon": dragon_level, "flower": flower_level, "sword": sword_level,
              "doll": doll_level,
              "icetower": icetower_level, "tesla": tesla_level, "firetower": firetower_level, "hummer": hummer_level,
              "scorpion": scorpion_level, "stuntower": stun_level, "timeweapon": time_level, "hex": hex_level,
              "stonehead": stonehead_level, "bomb": bomb_level}
    for prefix, build in levels.items():
        for level in range(LEVELS):
            put(f"templates/weapons/{prefix}/level_{level}", build(level, tables[prefix]))
    for level in range(LEVELS):
        put(f"templates/weapons/cannon/shot_{level}", cannon_shot(level, tables["cannon"]))
        put(f"animations/weapons/cannon_{level}", cannon_controller(level, tables["cannon"]))
    put("templates/weapons/balista/arrow", balista_arrow(tables["balista"]))
    put("templates/weapons/rocket/rocket", rocket(tables["rocket"]))
    put("templates/weapons/minigun/bullet", minigun_bullet(tables["minigun"]))
    put("templates/weapons/bomber/bomb", bomb(tables["bomber"]))
    put("animations/weapons/bomber", bomber_controller())
    put("templates/weapons/crystal/impale", crystal_impale())
    put("templates/weapons/dragon/fireball", dragon_fireball())
    put("templates/weapons/dragon/pillar", dragon_pillar())
    put("animations/weapons/flower", flower_controller())
    put("templates/weapons/sword/strike", sword_strike())
    put("templates/weapons/totem/totem", totem())
    put("templates/weapons/totem/bolt", totem_bolt())
    put("animations/weapons/totem", totem_controller())
    put("templates/weapons/icetower/shard", ice_shard(tables["icetower"]))
    put("templates/weapons/tesla/charge", chain_charge("TeslaCharge", "tesla_charge"))
    put("templates/weapons/firetower/charge", chain_charge("FireCharge", "fire_charge"))
    put("animations/weapons/tesla", idle_controller())
    put("templates/weapons/hummer/dust", hummer_dust(tables["hummer"]))
    put("animations/weapons/hummer", hummer_controller())
    put("templates/weapons/scorpion/bullet", poison_bullet("Sting", "ScorpionBullet", STING_RADIUS, [
        shape("Barb", "Cone", "scorpion_venom", [0, 0, 0], [180, 0, 0], [0.2, 0.45, 0.2])]))
    put("templates/weapons/stuntower/bullet", stun_shell(tables["stuntower"]))
    put("templates/weapons/timeweapon/bubble", time_bubble(tables["timeweapon"]))
    put("templates/weapons/hex/bolt", hex_bolt(tables["hex"]))
    put("templates/weapons/hex/chicken", chicken(tables["hex"]))
    put("animations/weapons/hex", hex_controller())
    put("templates/weapons/bomb/explosion", bomb_explosion(tables["bomb"]))
    for name, colour in MATERIALS.items():
        fields = {"color": colour}
        if name in TRANSPARENT:
            fields["keywords"] = ["_SURFACE_TYPE_TRANSPARENT"]
        put(f"materials/weapons/{name}", {"type": "MaterialAsset", "fields": fields})
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing; exit 1 on a difference")
    args = parser.parse_args()
    files = outputs(read_tables())
    # Files of the generated folders that the tables no longer give (a removed level or projectile).
    generated = [CONTENT / "templates" / "weapons", CONTENT / "animations" / "weapons", CONTENT / "materials" / "weapons"]
    stale = [p for d in generated if d.is_dir() for p in d.rglob("*.json") if p not in files]
    if args.check:
        differing = [p for p, text in files.items() if not p.is_file() or p.read_text() != text]
        for p in differing + stale:
            print(f"out of date: {p.relative_to(ROOT)}")
        if differing or stale:
            print("run scripts/content/weapon_templates.py to regenerate")
            return 1
        print(f"weapon content: {len(files)} files up to date")
        return 0
    for p in stale:
        p.unlink()
    changed = 0
    for p, text in files.items():
        p.parent.mkdir(parents=True, exist_ok=True)
        if not p.is_file() or p.read_text() != text:
            p.write_text(text)
            changed += 1
    print(f"weapon content: {len(files)} files, {changed} written, {len(stale)} stale removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
