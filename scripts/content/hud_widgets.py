#!/usr/bin/env python3
"""Writes the HUD widgets' content and the developer panel.

  level_widgets()                               the level strip, the boss and special wave banners,
                                                the side money offer and the boost buttons' builder;
                                                scripts/content/level_canvas.py puts them into every
                                                level canvas
  content/templates/ui/boost_button.json        the world-space boost button put above each column
  content/templates/debug/cheat_panel.json      the developer panel of debug builds, on its own canvas
  content/templates/debug/cheat_*_entry.json    its list entries (level, weapon, skill)

Laid out in the level canvas's reference units (a portrait phone, 1080 x 1920). A release build never
opens templates/debug/ (its content check skips it too): the panel's types exist only in debug builds.

  scripts/content/hud_widgets.py           write the files (the canvases: level_canvas.py)
  scripts/content/hud_widgets.py --check   write nothing; exit 1 if a file differs
"""

import argparse
import json
import sys

from level_canvas import (CLEAR, CONTENT, DARK, GOLD, GREEN, INK, ROOT, WHITE, image, label, node, rect,
                          rewarded_button, stretch)

STRIP_WIDTH = 900
STRIP_SLOTS = 10
GREY = [0.55, 0.57, 0.65, 1]
RED = [0.85, 0.2, 0.2, 1]
PURPLE = [0.55, 0.3, 0.85, 1]
PANEL_SORTING = 100  # above the level canvas (0)


# --- the level canvas's widgets -------------------------------------------------------------------

def level_strip():
    """Ten slots of upcoming levels; slot i's icon sits at i tenths of the fills, so the current level's
    icon is at the tip of the current fill, the last one played at the tip of the completed fill."""
    fill_size = (STRIP_WIDTH, 28)

    def fill(name, id, colour):
        return node(name, [rect(size=fill_size, pos=(0, -20)),
                           image("ui_level_strip_fill", colour, type="Filled", fillMethod="Horizontal",
                                 fillAmount=0)], id=id)

    icons = [node(f"Slot{i}", [rect(size=(70, 70), pos=(-STRIP_WIDTH / 2 + STRIP_WIDTH * i / STRIP_SLOTS, -20)),
                               image("", WHITE)]) for i in range(STRIP_SLOTS)]
    fields = {
        "completedLevelsBar": "#stripCompleted",
        "nextLevelsBar": "#stripNext",
        "currentLevelBar": "#stripCurrent",
        "levelLabel": "#stripLabel",
        "iconsDomain": "#stripIcons",
        # The words paint the desktop's stand-in art: a star for a boss, a weapon, a glowing disc.
        "iconBoss": "ui_level_boss_star",
        "iconBossPassed": "ui_level_boss_star_passed",
        "iconWeapon": "ui_level_weapon_cannon",
        "iconWeaponPassed": "ui_level_weapon_cannon_passed",
        "iconSpecial": "ui_level_special_glow",
    }
    return node("LevelStrip", [rect(size=(STRIP_WIDTH + 40, 130), anchor=(0.5, 1), pos=(0, -520)),
                               {"type": "LevelProgressionBar", "fields": fields}], [
        node("Track", [rect(size=fill_size, pos=(0, -20)), image("ui_level_strip_track", [0.1, 0.1, 0.15, 0.85])]),
        fill("Next", "stripNext", [0.75, 0.78, 0.85, 1]),
        fill("Current", "stripCurrent", GOLD),
        fill("Completed", "stripCompleted", GREEN),
        node("Icons", [rect(size=fill_size, pos=(0, 0))], icons, id="stripIcons"),
        label("Label", "LEVEL 1", 40, rect(size=(400, 50), pos=(0, 40)), id="stripLabel"),
    ], id="levelStrip")


def wave_banner(name, component, prefix, caption, colour, start_x, pivot_x):
    """A pre-game banner: a dimming backdrop and a coloured band that slides in from the left."""
    fields = {"bg": f"#{prefix}Bg", "text": f"#{prefix}Text", "NeedToDisableOnHide": True}
    return node(name, [stretch(), {"type": component, "fields": fields}], [
        node("Backdrop", [stretch(), image("", [0, 0, 0, 0])], id=f"{prefix}Bg"),
        node("Banner", [rect(size=(1080, 260), pos=(start_x, 300), pivot=(pivot_x, 0.5)),
                        image(f"ui_{prefix}_wave_banner", colour)], [
            label("Caption", caption, 110, stretch()),
        ], id=f"{prefix}Text"),
    ], id=f"{prefix}Wave", active=False)


def side_offer():
    money = label("Money", "+0", 52, rect(size=(280, 60), pos=(0, 115)), color=GOLD, id="sideMoney")
    button = rewarded_button("Button", "sideButton", "FREE", "ad_rewarded_addCoins", (300, 150), 0, extra=[money])
    button["scale"] = [1, 1, 1]
    fields = {"textLabel": "#sideMoney", "baseMoney": 150, "moneyGain": 50, "button": "#sideButton"}
    return node("SideOffer", [rect(size=(300, 220), anchor=(1, 0.5), pivot=(1, 0.5), pos=(-20, 260)),
                              {"type": "SideUI", "fields": fields}], [button], id="sideOffer")


def level_widgets():
    """The widgets every level canvas carries, drawn over the HUD and under its dimming backgrounds."""
    return [
        level_strip(),
        side_offer(),
        wave_banner("SpecialWave", "SpecialWavePanel", "special", "SPECIAL LEVEL", PURPLE, -2200, 0),
        wave_banner("BossWave", "BossWavePanel", "boss", "BOSS WAVE", RED, -1080, 0.5),
        node("BoostButtons", [{"type": "StandBoostButtons",
                               "fields": {"buttonTemplate": "templates/ui/boost_button", "height": 4.2}}]),
    ]


# --- the boost button above a column --------------------------------------------------------------

def boost_button():
    """A world-space canvas of 200 x 200 units at 1/100 of a metre each; the collider is two levels below
    it, so its great-grandparent is the column."""
    return node("BoostButton", [
        rect(size=(200, 200)),
        {"type": "Canvas", "fields": {"renderMode": "WorldSpace", "scaleMode": "ConstantPixelSize"}},
        {"type": "WorldSpaceCameraSetup", "fields": {"button": "#button"}},
    ], [
        node("Button", [rect(size=(200, 200)), image("ui_boost_button", [1, 0.8, 0.2, 1])], [
            label("Caption", "BOOST", 44, rect(size=(200, 60), pos=(0, 0)), color=INK),
            {"name": "Collider", "tag": "BoostButton", "layer": "BoostButton",
             "components": [{"type": "BoxCollider", "fields": {"size": [200, 200, 20]}}]},
        ], id="button"),
    ], scale=0.01)


# --- the developer panel --------------------------------------------------------------------------

def call(method, argument=None):
    listener = {"target": "#panel", "component": "CheatPanel", "method": method}
    if argument is not None:
        listener["argument"] = argument
    return listener


def panel_button(name, caption, listeners, size=(480, 100), pos=(0, 0), colour=GREY, caption_size=40):
    return node(name, [rect(size=size, pos=pos), image("ui_cheat_button", colour, raycast=True),
                       {"type": "Button", "fields": {"onClick": listeners}}],
                [label("Caption", caption, caption_size, stretch())])


def number_field(name, id, size=(480, 100)):
    """A number field: a tap takes the keyboard, digits type, Backspace erases."""
    return node(name, [rect(size=size), image("ui_cheat_field", [0.95, 0.95, 1, 1], raycast=True),
                       {"type": "InputField", "fields": {"textComponent": f"#{id}"}}],
                [label("Text", "", 44, stretch(), color=INK, id=id)])


def scroll_page(index, domain_id, columns, cell, active):
    """A tab page whose list scrolls by drag and by the mouse wheel."""
    content = node("List", [
        rect(size=(0, 100), anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
        {"type": "GridLayoutGroup", "fields": {"cellSize": list(cell), "spacing": [16, 16],
                                               "constraint": "FixedColumnCount", "constraintCount": columns,
                                               "childAlignment": "UpperCenter",
                                               "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10}}},
        {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}},
    ], id=domain_id)
    return node(f"Page{index}", [
        rect(size=(-40, -320), anchor=(0, 0), anchor_max=(1, 1), pos=(0, -140)),
        image("", [1, 1, 1, 0.04], raycast=True),
        {"type": "ScrollRect", "fields": {"content": f"#{domain_id}", "horizontal": False, "vertical": True,
                                          "scrollSensitivity": 80}},
    ], [content], id=f"tab{index}", active=active)


def switches_page():
    def toggle_pair(caption, on, off):
        return [panel_button(f"{on}", f"{caption}: ON", [call(on)], colour=GREEN),
                panel_button(f"{off}", f"{caption}: OFF", [call(off)], colour=RED)]

    cells = []
    cells += [number_field("MoneyField", "moneyField"), panel_button("SetMoney", "SET MONEY", [call("SetMoney")])]
    cells += [number_field("WeaponsCountField", "weaponsCountField"),
              panel_button("SetWeaponsCount", "SET WEAPONS TO PLACE", [call("SetWeaponsCount")])]
    cells += [panel_button("ResetWeaponsCount", "WEAPONS TO PLACE: LEVEL'S", [call("ResetWeaponsCount")]),
              panel_button("EnableDoubleCrowdMode", "DOUBLE CROWDS", [call("EnableDoubleCrowdMode")])]
    cells += toggle_pair("VICTORY SCREEN", "EnableVictoryScreen", "DisableVictoryScreen")
    cells += toggle_pair("VICTORY PARTICLES", "EnableVictoryParticle", "DisableVictoryParticle")
    cells += toggle_pair("DEFEAT SCREEN", "EnableLoseScreen", "DisableLoseScreen")
    cells += toggle_pair("WEAPON SCREEN", "EnableWeaponCollectScreen", "DisableWeaponCollectScreen")
    cells += toggle_pair("POPUPS", "EnableUIPopups", "DisableUIPopups")
    cells += [panel_button("ShowSkillPanel", "SKILLS BAR: ON", [call("ShowSkillPanel")], colour=GREEN),
              panel_button("HideSkillPanel", "SKILLS BAR: OFF", [call("HideSkillPanel")], colour=RED)]
    cells += [panel_button("ShowUI", "SHOW HUD", [call("ShowUI")]), panel_button("HideUI", "HIDE HUD", [call("HideUI")])]
    cells += [panel_button("Victory", "WIN THE LEVEL", [call("Victory")], colour=GREEN),
              panel_button("RestartLevel", "RESTART THE LEVEL", [call("RestartLevel")])]
    cells += [panel_button("MakeLevelAsSpecial", "MAKE IT SPECIAL", [call("MakeLevelAsSpecial")], colour=PURPLE),
              panel_button("DisableAds", "NO ADS", [call("DisableAds")])]
    cells += [panel_button("SetHighFPSMode", "60 FPS", [call("SetHighFPSMode")]),
              panel_button("SaveAndApply", "SAVE AND RESTART", [call("SaveAndApply")])]
    cells += [panel_button("ResetProgress", "WIPE ALL PROGRESS", [call("ResetProgress")], colour=RED)]
    page = scroll_page(3, "switches", 2, (480, 100), False)
    page["children"][0]["children"] = cells
    return page


def cheat_panel():
    tabs = [panel_button(f"Tab{i}", caption, [call("SwitchTab", i)], size=(240, 100), pos=(-390 + 260 * i, 0),
                         colour=DARK)
            for i, caption in enumerate(("LEVELS", "WEAPONS", "SKILLS", "SWITCHES"))]
    fields = {
        "Tabs": [f"#tab{i}" for i in range(4)],
        "levelButton": "templates/debug/cheat_level_entry",
        "weaponButton": "templates/debug/cheat_weapon_entry",
        "skillButton": "templates/debug/cheat_skill_entry",
        "levelButtonsDomain": "#levels",
        "weaponsButtonDomain": "#weapons",
        "skillsButtonDomain": "#skills",
        "moneyField": "#moneyField",
        "weaponsCountField": "#weaponsCountField",
    }
    return node("CheatPanel", [
        {"type": "Canvas", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0,
                                      "sortingOrder": PANEL_SORTING}},
        {"type": "GraphicRaycaster"},
        {"type": "CheatPanel", "fields": fields},
    ], [
        # Catches every tap, so nothing under the panel reacts while it is open.
        node("Backdrop", [stretch(), image("", [0.04, 0.05, 0.1, 0.94], raycast=True)]),
        label("Title", "DEVELOPER PANEL", 60, rect(size=(800, 90), anchor=(0.5, 1), pos=(-100, -70)), color=GOLD),
        node("Close", [rect(size=(200, 90), anchor=(1, 1), pivot=(1, 1), pos=(-30, -25)),
                       image("ui_cheat_button", RED, raycast=True), {"type": "Button", "fields": {"onClick": [call("Close")]}}],
             [label("Caption", "CLOSE", 40, stretch())]),
        node("Tabs", [rect(size=(1040, 100), anchor=(0.5, 1), pos=(0, -190))], tabs),
        scroll_page(0, "levels", 4, (240, 100), True),
        scroll_page(1, "weapons", 1, (1000, 130), False),
        scroll_page(2, "skills", 1, (1000, 130), False),
        switches_page(),
    ], id="panel", active=False)


def level_entry():
    return node("LevelEntry", [rect(size=(240, 100)), image("ui_cheat_button", GREY, raycast=True), {"type": "Button"}],
                [label("Caption", "Level 0", 40, stretch())])


def entry_button(name, caption, component, method, x, width=150):
    listener = {"target": "#entry", "component": component, "method": method}
    return node(name, [rect(size=(width, 90), anchor=(1, 0.5), pivot=(1, 0.5), pos=(x, 0)),
                       image("ui_cheat_button", GREY, raycast=True), {"type": "Button", "fields": {"onClick": [listener]}}],
                [label("Caption", caption, 36, stretch())])


def weapon_entry():
    fields = {"weaponName": "#name", "weaponLevel": "#level"}
    c = "CheatedWeaponButton"
    return node("WeaponEntry", [rect(size=(1000, 130)), image("", DARK), {"type": c, "fields": fields}], [
        label("Name", "", 44, rect(size=(300, 60), anchor=(0, 0.5), pivot=(0, 0.5), pos=(20, 20)), align="MiddleLeft",
              id="name"),
        label("Level", "Level 0", 36, rect(size=(300, 50), anchor=(0, 0.5), pivot=(0, 0.5), pos=(20, -35)),
              align="MiddleLeft", id="level", color=GOLD),
        entry_button("Unlock", "UNLOCK", c, "UnlockWeapon", -500),
        entry_button("Lock", "LOCK", c, "LockWeapon", -340),
        entry_button("Down", "-", c, "DecreaseWeaponLevel", -180),
        entry_button("Up", "+", c, "IncreaseWeaponLevel", -20),
    ], id="entry")


def skill_entry():
    fields = {"skillName": "#name", "skillCount": "#count"}
    c = "CheatedSkillButton"
    count = node("Count", [rect(size=(150, 90), anchor=(1, 0.5), pivot=(1, 0.5), pos=(-180, 0)),
                           image("ui_cheat_field", [0.95, 0.95, 1, 1], raycast=True),
                           {"type": "InputField", "fields": {"textComponent": "#count"}}],
                 [label("Text", "0", 44, stretch(), color=INK, id="count")])
    return node("SkillEntry", [rect(size=(1000, 130)), image("", DARK), {"type": c, "fields": fields}], [
        label("Name", "", 44, rect(size=(300, 60), anchor=(0, 0.5), pivot=(0, 0.5), pos=(20, 0)), align="MiddleLeft",
              id="name"),
        entry_button("Unlock", "UNLOCK", c, "UnlockSkill", -500),
        entry_button("Lock", "LOCK", c, "LockSkill", -340),
        count,
        entry_button("Set", "SET", c, "SetupCount", -20),
    ], id="entry")


def files():
    return {
        CONTENT / "templates/ui/boost_button.json": boost_button(),
        CONTENT / "templates/debug/cheat_panel.json": cheat_panel(),
        CONTENT / "templates/debug/cheat_level_entry.json": level_entry(),
        CONTENT / "templates/debug/cheat_weapon_entry.json": weapon_entry(),
        CONTENT / "templates/debug/cheat_skill_entry.json": skill_entry(),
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
