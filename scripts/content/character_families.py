#!/usr/bin/env python3
"""Writes the character families, one per biome, from the family table below:

  content/templates/characters/<family>.json   the character: collider, agent, controller, animator,
                                               effects, the look's material sync and its parts
  content/materials/characters/<family>.json, <family>_cut.json   its colour and the cut face
  content/data/groups/<group>_{small,tough,boss}.json             its groups for easy, normal and
                                               boss waves (extra lives and scale of the crowd)

Every character has the same frame: a body of two parts (Top, Bottom) the look's material sync
fades and greys, the cut-off top half (CutTop) the blade throws, the named effects the game plays
("Flesh", "BodyCut" with its puddle, "LegsCut", "Fly", "freeze", "poison", "FireSmash", "stun",
"TeslaLightning", "Tesla", "hex"), and whatever the family adds (armour, a swim ring, wings, a hat).
The look's kind decides the material sync: robots (armour, a cut material), ducks, vegetables,
donuts (cut in two, with limbs), the abstract shapes (two-tone), and colour-based families.

  scripts/content/character_families.py           write the files
  scripts/content/character_families.py --check   write nothing; exit 1 if a file differs
"""

import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TEMPLATES = ROOT / "content/templates/characters"
MATERIALS = ROOT / "content/materials/characters"
GROUPS = ROOT / "content/data/groups"

SPHERE, CYLINDER, BOX, CAPSULE, CONE = "Sphere", "Cylinder", "Box", "Capsule", "Cone"

# template: (name, family, look, speed, colour, cut colour, flesh colour, group name, extras)
# look: "color" (colour-based), "robot", "duck", "vegetable", "donut", "abstract".
# Speeds are in m/s on the navigation mesh; the first four families' speeds and colours are the ones
# the early levels were balanced with.
FAMILIES = {
    "citizen": dict(name="Citizen", family="City", look="color", speed=3.3, colour=[0.85, 0.45, 0.4],
                    cut=[0.85, 0.45, 0.4], flesh=[0.85, 0.45, 0.4, 1.0], group="citizens"),
    "vegetable": dict(name="Vegetable", family="Vegetable", look="vegetable", speed=2.6,
                      colour=[0.45, 0.75, 0.3], cut=[0.45, 0.75, 0.3], flesh=[0.45, 0.75, 0.3, 1.0],
                      group="vegetables"),
    "duck": dict(name="Duck", family="Duck", look="duck", speed=3.2, colour=[0.98, 0.84, 0.25],
                 cut=[0.98, 0.84, 0.25], flesh=[0.98, 0.84, 0.25, 1.0], group="ducks", extras=["ring"]),
    "robot": dict(name="Robot", family="Robot", look="robot", speed=3.0, colour=[0.55, 0.62, 0.72],
                  cut=[0.55, 0.62, 0.72], flesh=[0.55, 0.62, 0.72, 1.0], group="robots", extras=["armor"],
                  puddle="oil_puddle"),
    # The other biomes' families.
    "shape": dict(name="Shape", family="Abstract", look="abstract", speed=3.1, colour=[0.36, 0.55, 0.95],
                  cut=[0.95, 0.95, 0.98], flesh=[0.5, 0.65, 1.0, 1.0], group="shapes", bottom=BOX),
    "swimmer": dict(name="Swimmer", family="Beach", look="duck", speed=3.0, colour=[0.98, 0.7, 0.55],
                    cut=[0.98, 0.7, 0.55], flesh=[0.95, 0.5, 0.4, 1.0], group="swimmers",
                    extras=["ring", "cap"]),
    "donut": dict(name="Donut", family="Donuts", look="donut", speed=2.8, colour=[0.9, 0.62, 0.35],
                  cut=[0.98, 0.5, 0.7], flesh=[0.98, 0.55, 0.7, 1.0], group="donuts", top=CYLINDER),
    "pumpkin": dict(name="Pumpkin", family="Halloween", look="color", speed=2.9, colour=[0.95, 0.5, 0.12],
                    cut=[0.98, 0.8, 0.3], flesh=[0.95, 0.6, 0.15, 1.0], group="pumpkins", extras=["stalk"]),
    "bee": dict(name="Bee", family="Bee", look="color", speed=3.4, colour=[0.98, 0.78, 0.1],
                cut=[0.2, 0.16, 0.1], flesh=[0.98, 0.8, 0.2, 1.0], group="bees", extras=["wings", "stripes"]),
    "prisoner": dict(name="Prisoner", family="Prisoner", look="color", speed=3.2, colour=[0.95, 0.55, 0.15],
                     cut=[0.85, 0.45, 0.4], flesh=[0.85, 0.3, 0.3, 1.0], group="prisoners", extras=["stripes"]),
    "knight": dict(name="Knight", family="Middleage", look="color", speed=2.7, colour=[0.7, 0.72, 0.78],
                   cut=[0.85, 0.45, 0.4], flesh=[0.8, 0.3, 0.3, 1.0], group="knights", extras=["plume"]),
    "sportsman": dict(name="Sportsman", family="Sportsman", look="color", speed=3.6, colour=[0.2, 0.45, 0.9],
                      cut=[0.85, 0.45, 0.4], flesh=[0.85, 0.45, 0.4, 1.0], group="sportsmen", extras=["cap"]),
    "candy": dict(name="Candy", family="Donuts", look="donut", speed=3.0, colour=[0.98, 0.45, 0.7],
                  cut=[1.0, 0.95, 0.98], flesh=[1.0, 0.6, 0.8, 1.0], group="candies", top=CYLINDER),
    "egg": dict(name="Egg", family="Easter", look="vegetable", speed=2.8, colour=[0.98, 0.95, 0.85],
                cut=[1.0, 0.85, 0.3], flesh=[1.0, 0.85, 0.3, 1.0], group="eggs", top=SPHERE, bottom=SPHERE),
}

# Groups: extra lives and scale for easy, normal and boss waves. The first families' small and
# tough groups are the ones the early levels were balanced with.
WAVES = {"small": (0, 1.0), "tough": (2, 1.15), "boss": (6, 1.6)}
WAVES_OF = {
    "citizens": {"tough": (3, 1.2)},
    "ducks": {"small": (0, 0.9), "tough": (3, 1.1)},
    "vegetables": {"tough": (2, 1.2)},
}


def num(v):
    if isinstance(v, float) and v.is_integer():
        return int(v)
    return v


def material_ref(key):
    return f"materials/characters/{key}"


def renderer(mesh, materials):
    return {"type": "MeshRenderer", "fields": {"mesh": mesh, "materials": materials}}


def part(name, mesh, position, scale, materials, active=None):
    obj = {"name": name}
    if active is not None:
        obj["active"] = active
    if position is not None:
        obj["position"] = position
    if scale is not None:
        obj["scale"] = scale
    obj["components"] = [renderer(mesh, materials)]
    return obj


def particles(colour, lifetime, speed, size, burst=0, rate=0, looping=False, gravity=1.0, radius=0.3):
    return {"type": "ParticleSystem", "fields": {
        "duration": 1.0, "looping": looping, "playOnAwake": True, "startLifetime": lifetime,
        "startSpeed": speed, "startSize": size, "startColor": colour, "gravityModifier": gravity,
        "maxParticles": 64, "emissionEnabled": True, "rateOverTime": rate,
        "bursts": [{"time": 0, "count": burst}] if burst else [],
        "shapeEnabled": True, "shapeType": "Sphere", "shapeRadius": radius}}


def effect(name, y, system, children=None):
    obj = {"name": name, "active": False, "position": [0, y, 0], "components": [system]}
    if children:
        obj["children"] = children
    return obj


EFFECTS = ["Flesh", "BodyCut", "LegsCut", "Fly", "freeze", "poison", "FireSmash", "stun", "TeslaLightning",
           "Tesla", "hex"]


def effects(f, puddle):
    flesh = f["flesh"]
    return [
        effect("Flesh", 0.8, particles(flesh, 0.6, 6.0, 0.25, burst=24)),
        effect("BodyCut", 1.0, particles(flesh, 0.5, 4.0, 0.2, burst=12), [
            part("Puddle", CYLINDER, [0, -0.97, 0], [1.2, 0.02, 1.2], [material_ref(puddle)])]),
        effect("LegsCut", 0.9, particles(flesh, 0.4, 2.0, 0.15, burst=8)),
        effect("Fly", 1.2, particles([1.0, 1.0, 1.0, 0.8], 0.8, 3.0, 0.2, burst=10, gravity=0.0)),
        effect("freeze", 0.8, particles([0.55, 0.85, 1.0, 0.9], 1.0, 0.5, 0.3, rate=12, looping=True, gravity=0.0)),
        effect("poison", 0.8, particles([0.45, 0.95, 0.3, 0.9], 1.0, 0.5, 0.3, rate=12, looping=True, gravity=0.0)),
        effect("FireSmash", 0.8, particles([1.0, 0.5, 0.1, 1.0], 0.7, 5.0, 0.35, burst=30, gravity=-0.3)),
        effect("stun", 0.8, particles([1.0, 0.95, 0.3, 0.9], 1.0, 1.2, 0.3, rate=12, looping=True, gravity=0.0,
                                      radius=0.35)),
        effect("TeslaLightning", 0.8, particles([0.6, 0.8, 1.0, 1.0], 0.3, 2.5, 0.3, rate=30, looping=True,
                                                gravity=0.0)),
        effect("Tesla", 0.8, particles([0.55, 0.75, 1.0, 1.0], 0.7, 5.0, 0.35, burst=30, gravity=-0.3)),
        effect("hex", 0.8, particles([0.8, 0.35, 1.0, 1.0], 0.7, 5.0, 0.35, burst=30, gravity=-0.3)),
    ]


def extras_parts(key, f):
    """The family's own parts, with the components that drive them."""
    n = f["name"]
    parts, comps = [], []
    extras = f.get("extras", [])
    if "armor" in extras:
        armor = [material_ref(f"{key}_armor")]
        parts.append({"name": "Armor", "children": [
            part("Helmet", SPHERE, [0, 1.5, 0], [0.7, 0.3, 0.7], armor),
            part("PadL", BOX, [-0.45, 1.15, 0], [0.3, 0.2, 0.4], armor),
            part("PadR", BOX, [0.45, 1.15, 0], [0.3, 0.2, 0.4], armor),
            part("Plate", BOX, [0, 0.95, 0.33], [0.6, 0.45, 0.12], armor)]})
        comps.append({"type": "CharacterArmor", "fields": {
            "armorParts": [{"elementsT": [f"{n}/Armor/Helmet"]}, {"elementsT": [f"{n}/Armor/PadL", f"{n}/Armor/PadR"]},
                           {"elementsT": [f"{n}/Armor/Plate"]}],
            "armorMaterials": armor}})
    if "ring" in extras:
        parts.append(part("Ring", CYLINDER, [0, 0.55, 0], [1.3, 0.15, 1.3], [material_ref("ring")]))
        comps.append({"type": "BeachRing", "fields": {"ring": f"{n}/Ring"}})
    if "cap" in extras:
        parts.append(part("Cap", CYLINDER, [0, 1.45, 0], [0.62, 0.12, 0.62], [material_ref(f"{key}_detail")]))
    if "plume" in extras:
        parts.append(part("Plume", CONE, [0, 1.6, 0], [0.25, 0.35, 0.25], [material_ref(f"{key}_detail")]))
    if "stalk" in extras:
        parts.append(part("Stalk", CYLINDER, [0, 1.5, 0], [0.12, 0.15, 0.12], [material_ref(f"{key}_detail")]))
    if "stripes" in extras:
        parts.append(part("Stripe", CYLINDER, [0, 0.7, 0], [0.64, 0.1, 0.64], [material_ref(f"{key}_detail")]))
    if "wings" in extras:
        parts.append({"name": "Wings", "position": [0, 1.2, -0.2], "components": [{"type": "WingsRotate"}],
                      "children": [part("WingL", SPHERE, [-0.35, 0.1, 0], [0.45, 0.08, 0.25],
                                        [material_ref(f"{key}_wing")]),
                                   part("WingR", SPHERE, [0.35, 0.1, 0], [0.45, 0.08, 0.25],
                                        [material_ref(f"{key}_wing")])]})
    return parts, comps


def sync(key, f):
    n = f["name"]
    look = f["look"]
    top, bottom = f"{n}/Top", f"{n}/Bottom"
    transparent = material_ref("transparent")
    if look == "robot":
        return {"type": "RobotsMaterialSync", "fields": {"topMesh": top, "transparentMaterial": transparent,
                                                          "bottomMesh": bottom, "cutMaterial": material_ref(f"{key}_cut")}}
    if look == "duck":
        return {"type": "DucksMaterialControl", "fields": {"topMesh": top, "transparentMaterial": transparent,
                                                            "bottomMesh": bottom}}
    if look == "vegetable":
        return {"type": "VegetablesMaterialSync", "fields": {"topMesh": top, "transparentMaterial": transparent,
                                                              "bottomMesh": bottom}}
    if look == "donut":
        return {"type": "DonutsMaterialSync", "fields": {"topMesh": top, "transparentMaterial": transparent,
                                                          "bottomMesh": bottom, "cutMaterial": material_ref(f"{key}_cut"),
                                                          "limbsMaterial": material_ref(f"{key}_limbs"),
                                                          "limbs": f"{n}/Limbs"}}
    if look == "abstract":
        return {"type": "AbstractMaterialSync", "fields": {"topMesh": top, "bottomMesh": bottom,
                                                            "transparentMaterial": material_ref(f"{key}_transparent")}}
    return {"type": "ColorBasedMaterialSync", "fields": {"topMesh": top, "transparentMaterial": transparent,
                                                          "bottomMesh": bottom}}


def body_materials(key, f):
    """The body's material slots: the donuts' and robots' bodies carry their cut face second."""
    if f["look"] in ("donut",):
        return [material_ref(key), material_ref(f"{key}_cut")]
    return [material_ref(key)]


def template(key, f):
    n = f["name"]
    body = body_materials(key, f)
    extra_parts, extra_comps = extras_parts(key, f)
    top_mesh, bottom_mesh = f.get("top", SPHERE), f.get("bottom", CYLINDER)
    children = [
        part("Top", top_mesh, [0, 1.15, 0], [0.8, 0.55, 0.8], body),
        part("Bottom", bottom_mesh, [0, 0.45, 0], [0.6, 0.9, 0.6], body),
    ]
    if f["look"] == "donut":
        # The arms and legs are one skinned mesh, as the donuts' art has them.
        children.append({"name": "Limbs", "position": [0, 0.3, 0], "scale": [0.7, 0.3, 0.3], "components": [
            {"type": "SkinnedMeshRenderer", "fields": {"sharedMesh": CAPSULE,
                                                       "materials": [material_ref(f"{key}_limbs")]}}]})
    children.append({"name": "CutTop", "position": [0, 1.15, 0], "components": [
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": True, "mass": 0.5}}], "children": [
        part("Half", top_mesh, None, [0.8, 0.4, 0.8], [material_ref(key)], active=False),
        part("Slice", CYLINDER, None, [0.8, 0.25, 0.8], [material_ref(key)], active=False),
        {"name": "Spare", "active": False}]})
    # The family's parts sit among the effects, before the stun, where the first families had them.
    fx = effects(f, f.get("puddle", "puddle"))
    stun = [e["name"] for e in fx].index("stun")
    children += fx[:stun] + extra_parts + fx[stun:]
    components = [
        {"type": "CapsuleCollider", "fields": {"isTrigger": True, "radius": 0.4, "height": 1.6, "center": [0, 0.8, 0]}},
        {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}},
        {"type": "NavMeshAgent", "fields": {"speed": f["speed"], "radius": 0.4, "height": 1.6, "acceleration": 20,
                                            "stoppingDistance": 0.2}},
        {"type": "CharacterController", "fields": {"family": f["family"], "totemDamage": 1, "totemRadius": 1.6}},
        {"type": "Animator", "fields": {"controller": "animations/characters/body"}},
        {"type": "AnimationSync", "fields": {"Animations": [n]}},
        {"type": "ParticleSync", "fields": {"particles": [{"name": e, "particleSystem": f"{n}/{e}"} for e in EFFECTS]}},
        sync(key, f),
        {"type": "CharacterPoison"}, {"type": "Freezer"}, {"type": "CharacterPathWriter"},
        {"type": "CharacterCutter", "fields": {"topMesh": f"{n}/CutTop", "colored": material_ref(f"{key}_cut")}},
    ] + extra_comps
    return {"name": n, "layer": "Character", "components": components, "tag": "Character", "children": children}


def materials(key, f):
    out = {}
    colour = f["colour"]
    base = {"type": "MaterialAsset", "fields": {"color": colour}}
    look = f["look"]
    if look in ("duck", "robot", "donut"):
        base["fields"]["floats"] = {"_Lerp": 0.0}
    elif look == "vegetable":
        base["fields"]["floats"] = {"_Grayscale": 0.0}
    elif look == "abstract":
        base["fields"]["floats"] = {"_Max": 1.0, "_Min": 0.0}
        base["fields"]["colors"] = {"_Color": colour + [1.0], "_ColorSecondary": f["cut"] + [1.0]}
    out[key] = base
    out[f"{key}_cut"] = {"type": "MaterialAsset", "fields": {
        "color": f["cut"], "floats": {"_Max": 1.0, "_Min": 0.0},
        "colors": {"_Color": f["cut"] + [1.0], "_ColorSecondary": [0.9, 0.9, 0.9, 1.0]}}}
    extras = f.get("extras", [])
    if "armor" in extras:
        out[f"{key}_armor"] = {"type": "MaterialAsset", "fields": {"color": [0.8, 0.82, 0.86],
                                                                   "floats": {"_Brightness": 0.0}}}
    if set(extras) & {"cap", "plume", "stalk", "stripes"}:
        detail = {"swimmer": [0.2, 0.5, 0.95], "sportsman": [0.95, 0.95, 0.95], "knight": [0.85, 0.15, 0.15],
                  "pumpkin": [0.25, 0.5, 0.15], "bee": [0.15, 0.12, 0.1], "prisoner": [0.15, 0.15, 0.18]}
        out[f"{key}_detail"] = {"type": "MaterialAsset", "fields": {"color": detail.get(key, [0.2, 0.2, 0.2])}}
    if "wings" in extras:
        out[f"{key}_wing"] = {"type": "MaterialAsset", "fields": {"color": [0.9, 0.95, 1.0, 0.6],
                                                                  "keywords": ["_SURFACE_TYPE_TRANSPARENT"]}}
    if look == "donut":
        out[f"{key}_limbs"] = {"type": "MaterialAsset", "fields": {"color": [0.55, 0.35, 0.2]}}
    if look == "abstract":
        out[f"{key}_transparent"] = {"type": "MaterialAsset", "fields": {
            "color": [1, 1, 1, 0.5], "keywords": ["_SURFACE_TYPE_TRANSPARENT"],
            "floats": {"_Max": 0.1, "_Min": 0.76, "_Opacity": 1.0}}}
    return out


def groups(key, f):
    out = {}
    for wave, default in WAVES.items():
        lives, scale = WAVES_OF.get(f["group"], {}).get(wave, default)
        out[f"{f['group']}_{wave}"] = {"type": "CharacterGroup", "fields": {
            "CharactersRefs": [f"templates/characters/{key}"], "Lives": lives, "Scale": scale}}
    return out


def files():
    out = {}
    for key, f in FAMILIES.items():
        out[TEMPLATES / f"{key}.json"] = template(key, f)
        for name, doc in materials(key, f).items():
            out[MATERIALS / f"{name}.json"] = doc
        for name, doc in groups(key, f).items():
            out[GROUPS / f"{name}.json"] = doc
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 if a file differs")
    args = parser.parse_args()
    stale = []
    for path, doc in files().items():
        text = json.dumps(doc, indent=2) + "\n"
        if args.check:
            if not path.exists() or path.read_text() != text:
                stale.append(path)
        else:
            path.write_text(text)
    for p in stale:
        print(f"{p.relative_to(ROOT)} differs from the family table: run {Path(__file__).relative_to(ROOT)}",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
