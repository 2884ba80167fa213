#!/usr/bin/env python3
"""Writes the effect templates of the six skills, the ones the skills bar's buttons copy:

  content/templates/skills/<skill>.json      freeze, hex, meteor, totem, boost, zap
  content/templates/skills/hexed_lamb.json   the creature a hexed character becomes
  content/templates/skills/hex_puddle.json   the ground mark the hex leaves
  content/templates/skills/hex_particle.json, totem_particle.json   their bursts
  content/materials/skills/lamb*.json        the creature's material and its fading copy

Each effect is a root (the flying body, moved by the behaviour) with its parts as children. Freeze
and meteor keep their behaviour and trigger on the explosion, which is detached into the world before
the body goes; hex and zap keep them under the body. Triggers are on the "Weapon" layer, the one that
meets the characters. Radii are in world units of the shipped levels (the path is about 8 wide).

  scripts/content/skill_templates.py           write the files
  scripts/content/skill_templates.py --check   write nothing; exit 1 if a file differs
"""

import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "content/templates/skills"
MATERIALS = ROOT / "content/materials/skills"


def particles(colour, burst=0, rate=0.0, looping=False, play=True, size=0.6, speed=4.0, lifetime=0.6):
    fields = {
        "duration": 1.0,
        "looping": looping,
        "playOnAwake": play,
        "startLifetime": lifetime,
        "startSpeed": speed,
        "startSize": size,
        "startColor": colour,
        "gravityModifier": 0.0,
        "maxParticles": 200,
        "emissionEnabled": True,
        "rateOverTime": rate,
    }
    if burst:
        fields["bursts"] = [{"time": 0, "count": burst}]
    return {"type": "ParticleSystem", "fields": fields}


def trigger(radius):
    return {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": radius}}


def tail(colour):
    return {"name": "Tail", "components": [particles(colour, rate=40.0, looping=True, size=0.5, speed=0.5)]}


ICE = [0.55, 0.85, 1.0, 1.0]
FIRE = [1.0, 0.5, 0.15, 1.0]
VIOLET = [0.7, 0.35, 1.0, 1.0]
GOLD = [1.0, 0.85, 0.3, 1.0]
SPARK = [0.6, 0.9, 1.0, 1.0]
GREEN = [0.4, 0.9, 0.4, 1.0]


def freeze():
    return {"name": "Freeze", "layer": "Weapon", "children": [
        tail(ICE),
        {"name": "Explosion", "layer": "Weapon", "components": [
            particles(ICE, burst=60, play=False, speed=9.0, size=0.9),
            {"type": "SkillFreeze", "fields": {"radius": 6.0, "tail": "Freeze/Tail", "explosion": "Freeze/Explosion"}},
            trigger(0.5),
        ]},
    ]}


def meteor():
    return {"name": "Meteor", "layer": "Weapon", "children": [
        tail(FIRE),
        {"name": "Explosion", "layer": "Weapon", "components": [
            particles(FIRE, burst=80, play=False, speed=12.0, size=1.2),
            {"type": "SkillMeteor", "fields": {"smashImpulseRadius": 6.0, "smashImpulseMultiplayer": 0.3,
                                               "tail": "Meteor/Tail", "explosion": "Meteor/Explosion"}},
            trigger(0.5),
        ]},
    ]}


def hex_():
    return {"name": "Hex", "layer": "Weapon", "components": [particles(VIOLET, rate=30.0, looping=True)], "children": [
        {"name": "Spell", "layer": "Weapon", "components": [
            {"type": "SkillHex", "fields": {"radius": 5.0, "hexObject": "templates/skills/hexed_lamb",
                                            "hexParticle": "templates/skills/hex_particle",
                                            "hexPuddle": "templates/skills/hex_puddle"}},
            trigger(0.5),
        ]},
    ]}


def zap():
    return {"name": "Zap", "layer": "Weapon", "components": [particles(SPARK, rate=60.0, looping=True, size=0.4)],
            "children": [
                {"name": "Bolt", "layer": "Weapon", "components": [{"type": "SkillZap"}, trigger(5.0)]},
            ]}


def totem():
    return {"name": "Totem", "children": [
        tail(GREEN),
        {"name": "Throw", "components": [
            {"type": "SkillTotem", "fields": {"spawnParticle": "templates/skills/totem_particle",
                                              "totemTemplate": "templates/weapons/totem/totem"}},
        ]},
    ]}


def boost():
    return {"name": "Boost", "children": [
        tail(GOLD),
        {"name": "Throw", "components": [{"type": "SkillBoost"}]},
    ]}


def burst(name, colour):
    effect = particles(colour, burst=40, speed=6.0)
    effect["fields"]["stopAction"] = "Destroy"
    return {"name": name, "components": [effect]}


def hexed_lamb():
    # A lamb of primitives, facing +z: a woolly body, a head with ears, four legs. Every part shares
    # the wool material, so the whole creature fades through one copy of the transparent material.
    def part(name, mesh, position, scale):
        return {"name": name, "position": position, "scale": scale, "components": [
            {"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": ["materials/skills/lamb"]}}]}
    legs = [part(f"Leg{i}", "Capsule", [x, 0.2, z], [0.16, 0.2, 0.16])
            for i, (x, z) in enumerate([(-0.25, 0.35), (0.25, 0.35), (-0.25, -0.35), (0.25, -0.35)])]
    return {"name": "HexedLamb", "components": [
        {"type": "SkillHexedLamb", "fields": {"renderer": "HexedLamb/Wool",
                                              "transparentMat": "materials/skills/lamb_transparent"}},
    ], "children": [
        part("Wool", "Sphere", [0, 0.62, 0], [0.8, 0.62, 1.1]),
        part("Head", "Sphere", [0, 0.9, 0.62], [0.42, 0.4, 0.46]),
        part("EarLeft", "Sphere", [-0.24, 1.0, 0.58], [0.22, 0.08, 0.12]),
        part("EarRight", "Sphere", [0.24, 1.0, 0.58], [0.22, 0.08, 0.12]),
    ] + legs}


def material(colour):
    return {"type": "MaterialAsset", "fields": {"color": colour}}


def hex_puddle():
    return {"name": "HexPuddle", "components": [particles(VIOLET, burst=30, speed=1.0, size=1.5, lifetime=3.0)]}


def files():
    return {
        OUT / "freeze.json": freeze(),
        OUT / "hex.json": hex_(),
        OUT / "meteor.json": meteor(),
        OUT / "totem.json": totem(),
        OUT / "boost.json": boost(),
        OUT / "zap.json": zap(),
        OUT / "hexed_lamb.json": hexed_lamb(),
        OUT / "hex_particle.json": burst("HexParticle", VIOLET),
        OUT / "hex_puddle.json": hex_puddle(),
        OUT / "totem_particle.json": burst("TotemParticle", GREEN),
        MATERIALS / "lamb.json": material([0.95, 0.95, 0.92, 1.0]),
        MATERIALS / "lamb_transparent.json": material([0.95, 0.95, 0.92, 1.0]),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    differ = []
    for path, data in files().items():
        body = json.dumps(data, indent=2) + "\n"
        if args.check:
            if not path.exists() or path.read_text() != body:
                differ.append(path)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(body)
    for path in differ:
        print(f"differs: {path.relative_to(ROOT)}")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
