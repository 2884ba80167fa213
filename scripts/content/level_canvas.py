#!/usr/bin/env python3
"""Writes the level interface: the canvas every level scene copies in, and the weapon button.

  content/templates/ui/level_canvas.json         (and the _ipad, _old and _ipad_old variants, which
                                                  differ only in how the canvas scales)
  content/templates/ui/weapon_button.json         one button of the weapon bar

Laid out in reference units of a portrait phone, 1080 x 1920, scaled to the screen by width: the
level label, the weapons-left and money counters and the progress bar at the top; the weapon panel
(seven pages of three buttons, page dots, the swipe hint) slides in at the bottom, below the stands;
the dimming backgrounds and the defeat screen over everything. Texts are at least 36 units high,
18 pixels in the 540 x 960 desktop window.

Sprite ids say what they show ("icon_knife_locked", "ui_star_empty"): the desktop window paints the
sprites it has no art for from those words. Weapon icons are "icon_<prefix>_level_<1..7>" and
"icon_<prefix>_locked"; they are written into content/data/weapons/<prefix>.json.

  scripts/content/level_canvas.py           write the files
  scripts/content/level_canvas.py --check   write nothing; exit 1 if a file differs
"""

import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

PAGES = 7  # three buttons a page: the 21 weapons of the catalogue
PAGE_WIDTH = 1080
PANEL_HEIGHT = 720
BAR_HEIGHT = 580
BUTTON = (320, 560)
STARS = 4  # star slots on a button; Configure trims them to the weapon's count
UPGRADE_LEVELS = 7  # internal levels 0..6

DARK = [0.09, 0.1, 0.18, 0.94]
WHITE = [1, 1, 1, 1]
CLEAR = [1, 1, 1, 0]
BLACK_CLEAR = [0, 0, 0, 0]
GOLD = [1.0, 0.82, 0.25, 1]
GREEN = [0.36, 0.8, 0.34, 1]
INK = [0.12, 0.13, 0.2, 1]


def rect(size=(100, 100), pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {
        "type": "RectTransform",
        "fields": {
            "anchorMin": list(anchor),
            "anchorMax": list(anchor_max if anchor_max else anchor),
            "pivot": list(pivot),
            "sizeDelta": list(size),
            "anchoredPosition": list(pos),
        },
    }


def stretch():
    return rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1))


def image(sprite="", color=WHITE, raycast=False, **extra):
    fields = {"sprite": sprite, "color": color, "raycastTarget": raycast}
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def text(value, size, color=WHITE, align="MiddleCenter"):
    return {
        "type": "Text",
        "fields": {"text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False},
    }


def button(target, component, method, argument=None):
    listener = {"target": target, "component": component, "method": method}
    if argument is not None:
        listener["argument"] = argument
    return {"type": "Button", "fields": {"onClick": [listener]}}


def node(name, components, children=None, id=None, active=None, scale=None):
    n = {"name": name}
    if id:
        n["id"] = id
    if active is not None:
        n["active"] = active
    if scale is not None:
        n["scale"] = [scale, scale, scale]
    n["components"] = components
    if children:
        n["children"] = children
    return n


def label(name, value, size, rect_component, color=WHITE, align="MiddleCenter", id=None):
    return node(name, [rect_component, text(value, size, color, align)], id=id)


# --- the weapon button ---------------------------------------------------------------------------

def weapon_button():
    w, h = BUTTON
    card_h = 400
    card_y = (h - card_h) / 2  # the card at the top, the lower button below it

    stars = []
    for i in range(STARS):
        stars.append(node(f"StarSlot{i}", [rect(size=(56, 56)), image("ui_star_empty", [1, 1, 1, 0.9])], [
            node("Star", [stretch(), image("ui_star", GOLD, type="Filled", fillMethod="Horizontal",
                                           fillAmount=0)], id=f"star{i}"),
            node("EpicStar", [stretch(), image("ui_star", [0.85, 0.45, 1.0, 1], type="Filled",
                                               fillMethod="Horizontal", fillAmount=0)], id=f"epicStar{i}"),
        ], id=f"starSlot{i}"))

    card = node("Card", [rect(size=(w, card_h)), image("ui_weapon_card_panel", [0.2, 0.32, 0.62, 1], raycast=True),
                         button("#button", "WeaponButton", "OnClick")], [
        node("Frame", [stretch(), image("ui_weapon_card_frame", [1, 1, 1, 0.35])], id="frame"),
        node("Lines", [rect(size=(w - 40, 8), pos=(0, -card_h / 2 + 118)), image("", [1, 1, 1, 0.25])],
             id="lines"),
        node("Icon", [rect(size=(230, 230), pos=(0, 40)), image("", WHITE, preserveAspect=True)], id="icon"),
        label("Name", "", 40, rect(size=(w - 20, 56), pos=(0, -card_h / 2 + 84)), id="nameLabel"),
        node("Stars", [rect(size=(w - 40, 64), pos=(0, -card_h / 2 + 36)),
                       {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8, "childAlignment": "MiddleCenter"}}],
             stars, id="stars"),
        node("StarsMask", [rect(size=(0, 0)), image("ui_stars_mask_4", CLEAR)], id="starsMask"),
        node("Equipped", [stretch(), image("", [0.05, 0.3, 0.1, 0.55])], [
            node("Check", [rect(size=(120, 120), pos=(0, 40)), image("ui_check", GREEN)]),
            label("Text", "PLACED", 44, rect(size=(w, 60), pos=(0, -50))),
        ], id="equipped", active=False),
        # The locked icon carries its own padlock.
        node("Lock", [stretch(), image("", [0.1, 0.1, 0.12, 0.35])], [
            label("UnlockLevel", "", 44, rect(size=(w, 60), pos=(0, -50)), id="lockLabel"),
        ], id="lock", active=False),
        node("NewBadge", [rect(size=(120, 64), pos=(w / 2 - 56, card_h / 2 - 26)),
                          image("ui_badge_new_panel", [0.95, 0.2, 0.25, 1])],
             [label("Text", "NEW", 40, stretch())], id="newBadge", active=False),
        node("MainOverlay", [stretch(), image("", [0, 0, 0, 0.721])], id="overlay1"),
    ], id="card")

    root = node("Root", [rect(size=(w, card_h), pos=(0, card_y))], [
        node("Outline", [rect(size=(w + 24, card_h + 24)), image("ui_outline_frame", [1.0, 0.85, 0.2, 0])],
             id="outline"),
        card,
    ], id="root")

    lower_y = -h / 2 + 70
    lower_size = (w - 20, 120)
    lower = [
        node("UpgradeButton", [rect(size=lower_size, pos=(0, lower_y)), image("ui_upgrade_button", GREEN, raycast=True),
                               button("#button", "WeaponButton", "UpgradeWeapon")], [
            label("Caption", "UPGRADE", 36, rect(size=(lower_size[0], 44), pos=(0, 28))),
            node("Coin", [rect(size=(52, 52), pos=(-70, -24)), image("ui_coin", WHITE)]),
            label("Price", "0", 48, rect(size=(170, 60), pos=(40, -24)), align="MiddleLeft", id="costLabel"),
        ], id="upgradeButton"),
        node("UnlockButton", [rect(size=lower_size, pos=(0, lower_y)),
                              image("ui_unlock_ad_button", [0.95, 0.6, 0.15, 1], raycast=True),
                              button("#button", "WeaponButton", "UnlockAfterLocked")], [
            label("Caption", "UNLOCK (AD)", 40, stretch()),
        ], id="unlockButton", active=False),
        node("MaxLevel", [rect(size=lower_size, pos=(0, lower_y)), image("ui_max_level_panel", GOLD)], [
            label("Caption", "MAX LEVEL", 44, stretch(), color=[0.2, 0.12, 0, 1]),
        ], id="maxButton", active=False),
        node("FreeButton", [rect(size=lower_size, pos=(0, lower_y)), image("ui_free_button", GREEN)], [
            label("Caption", "FREE", 44, stretch()),
        ], id="freeButton", active=False),
        node("UpgradeOverlay", [rect(size=lower_size, pos=(0, lower_y)), image("", [0, 0, 0, 0.721])], id="overlay0"),
        node("UpgradeGlow", [rect(size=(w + 40, h + 40)), image("ui_upgrade_glow", [1, 0.9, 0.4, 0.45])],
             id="boost", active=False),
    ]

    fields = {
        "LockObj": "#lock",
        "EqupObj": "#equipped",
        "costLabel": "#costLabel",
        "weaponNameLabel": "#nameLabel",
        "interactableLayer": "#button",
        "weaponUpgradeController": "#button",
        "mainButton": "#card",
        "upgradeButton": "#upgradeButton",
        "icon": "#icon",
        "bg": "#card",
        "frame": "#frame",
        "lines": "#lines",
        "epicBg": "ui_weapon_card_panel_epic",
        "epicFrame": "ui_weapon_card_frame_epic",
        "epicLines": "ui_weapon_card_divider_bar_epic",
        "newIcon": "#newBadge",
        "Outline": "#outline",
        "rootButton": "#root",
        "upgradeButtonObj": "#upgradeButton",
        "unlockButtonObj": "#unlockButton",
        "maxButtonObj": "#maxButton",
        "freeButtonObj": "#freeButton",
        "boostAnimation": "#boost",
        "starsFillControl": "#button",
        "label": "#lockLabel",
    }
    stars_fields = {
        "mask": "#starsMask",
        "masks": ["ui_stars_mask_2", "ui_stars_mask_3", "ui_stars_mask_4"],
        "stars": [f"#star{i}" for i in range(STARS)],
        "epicStars": [f"#epicStar{i}" for i in range(STARS)],
        "starsObjects": [f"#starSlot{i}" for i in range(STARS)],
    }
    return node("WeaponButton", [
        rect(size=BUTTON),
        {"type": "LayoutElement", "fields": {"preferredWidth": w, "preferredHeight": h}},
        {"type": "WeaponUpgradeController"},
        {"type": "InteractableLayer", "fields": {"layers": ["#overlay0", "#overlay1"]}},
        {"type": "StarsFillControl", "fields": stars_fields},
        {"type": "WeaponButton", "fields": fields},
    ], [root] + lower, id="button")


# --- the canvas ----------------------------------------------------------------------------------

def weapon_panel():
    pages = []
    for i in range(PAGES):
        pages.append(node(f"Page{i}", [
            rect(size=(PAGE_WIDTH, BAR_HEIGHT), pos=(i * PAGE_WIDTH, 0)),
            # Catches drags between the buttons.
            image("", CLEAR, raycast=True),
            {"type": "HorizontalLayoutGroup", "fields": {"spacing": 30, "childAlignment": "MiddleCenter"}},
        ], id=f"page{i}"))
    # Drawn over the pages and moving with them, so it covers every page; drags still reach the bar.
    block_width = PAGES * PAGE_WIDTH
    pages.append(node("BlockLayer", [rect(size=(block_width, BAR_HEIGHT), pos=((PAGES - 1) * PAGE_WIDTH / 2, 0)),
                                     image("", CLEAR, raycast=True)], id="blockLayer", active=False))

    dots = []
    for i in range(PAGES):
        dots.append(node(f"DotSlot{i}", [rect(size=(36, 36), pos=((i - (PAGES - 1) / 2) * 60, 0)),
                                          image("ui_dot_off", [1, 1, 1, 0.35])], [
            node("Dot", [stretch(), image("ui_dot", WHITE)], id=f"dot{i}", active=(i == 0)),
        ]))

    swiper_fields = {
        "postDelay": 0.25,
        "percentThreshold": 0.2,
        "easing": 0.5,
        "dots": [f"#dot{i}" for i in range(PAGES)],
        "hand": "#hand",
        "dotsDomain": "#dots",
        "blockLayer": "#blockLayer",
        "maxScroll": 0,
    }
    panel = node("WeaponPanel", [rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0)),
                                 image("ui_weapon_panel", DARK, raycast=True)], [
        label("Title", "PICK A WEAPON, THEN TAP A STAND", 40,
              rect(size=(1040, 60), anchor=(0.5, 1), pos=(0, -44))),
        node("Bar", [rect(size=(PAGE_WIDTH, BAR_HEIGHT), anchor=(0.5, 0), pos=(0, 90 + BAR_HEIGHT / 2 - 20)),
                     {"type": "UIPageSwiper", "fields": swiper_fields}], pages, id="bar"),
        node("Dots", [rect(size=(PAGES * 60, 40), anchor=(0.5, 0), pos=(0, 40))], dots, id="dots"),
        node("SwipeHint", [rect(size=(420, 150), anchor=(0.5, 0.5), pos=(0, 120)),
                           image("ui_swipe_hint_panel", [0.1, 0.1, 0.1, 0.85])], [
            node("Arrow", [rect(size=(100, 100), pos=(-150, 0)), image("ui_swipe_arrow_left", WHITE)]),
            label("Text", "SWIPE FOR MORE", 40, rect(size=(300, 120), pos=(50, 0))),
        ], id="hand", scale=0),
    ], id="panel")
    window_fields = {
        "postDelay": 0,
        "weaponsPanelDomain": "#panel",
        "targetPosition": "#panelTarget",
        "m_pageSwiper": "#bar",
        "blockLayer": "#blockLayer",
        "image": "#panel",
    }
    window = node("WeaponPanelWindow", [
        rect(size=(PAGE_WIDTH, PANEL_HEIGHT), anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, -PANEL_HEIGHT - 60)),
        {"type": "WeaponSelectWindow", "fields": window_fields},
    ], [panel], id="panelWindow")
    target = node("WeaponPanelTarget", [rect(size=(0, 0), anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 0))],
                  id="panelTarget")
    return [target, window]


def defeat_screen():
    # The defeat fade tints the panel, restart and continue white, so their captions are dark.
    def defeat_button(name, id, caption, sprite, color, y, method, argument=None, active=True, text_color=INK):
        return node(name, [rect(size=(600, 150), pos=(0, y)), image(sprite, color, raycast=True),
                           button("#canvas", "UIController", method, argument)],
                    [label("Caption", caption, 60, stretch(), color=text_color)], id=id, active=active, scale=0)

    return node("DefeatScreen", [stretch()], [
        node("Lose", [rect(size=(940, 420), pos=(0, 380)), image("ui_defeat_panel", [1, 1, 1, 0])], [
            label("Title", "LEVEL FAILED", 96, rect(size=(900, 130), pos=(0, 70)), color=[1, 0.35, 0.3, 1]),
            label("Reason", "THE CROWD REACHED THE CHEST", 44, rect(size=(900, 80), pos=(0, -70)), color=INK),
        ], id="lose", active=False),
        defeat_button("RestartButton", "restart", "RESTART", "ui_restart_button", [1, 1, 1, 0], 20,
                      "ResetScene", active=False),
        defeat_button("SkipButton", "skip", "SKIP LEVEL", "ui_skip_button", [0.95, 0.55, 0.15, 1], -170, "LoadNext",
                      "", text_color=WHITE),
        defeat_button("ContinueButton", "continue", "CONTINUE (AD)", "ui_continue_button", [1, 1, 1, 0], -360,
                      "ShowAd"),
    ])


def canvas(match):
    top = [
        node("WeaponsCounter", [rect(size=(320, 140), anchor=(0, 1), pivot=(0, 1), pos=(30, -30)),
                                image("ui_counter_panel", DARK)], [
            label("Caption", "WEAPONS", 36, rect(size=(300, 56), pos=(0, 36))),
            label("Count", "0", 56, rect(size=(300, 70), pos=(0, -24)), id="weaponsText"),
        ]),
        node("MoneyBar", [rect(size=(320, 110), anchor=(1, 1), pivot=(1, 1), pos=(-30, -40)),
                          image("ui_wallet_panel", DARK)], [
            node("Coin", [rect(size=(72, 72), pos=(-100, 0)), image("ui_coin", WHITE)]),
            label("Money", "0", 56, rect(size=(200, 80), pos=(40, 0)), align="MiddleLeft", id="moneyText"),
        ], id="moneyBar"),
        node("ProgressBar", [rect(size=(700, 64), anchor=(0.5, 1), pos=(0, -220)),
                             image("ui_progress_bar_panel", [0.1, 0.1, 0.15, 0.9])], [
            node("Fill", [rect(size=(-12, -12), anchor=(0, 0), anchor_max=(1, 1)),
                          image("ui_progress_bar_fill", [0.95, 0.3, 0.25, 1], type="Filled",
                                fillMethod="Horizontal", fillAmount=0)], id="barFill"),
            label("Killed", "0/0", 40, stretch(), id="barText"),
        ]),
        label("LevelLabel", "LEVEL 1", 96, rect(size=(900, 140), anchor=(0.5, 1), pos=(0, -360)),
              id="levelLabel"),
    ]
    controller = {
        "levelLabelOnStart": "#levelLabel",
        "weaponsText": "#weaponsText",
        "barFill": "#barFill",
        "barText": "#barText",
        "moneyText": "#moneyText",
        "continueButton": "#continue",
        "restartButton": "#restart",
        "lose": "#lose",
        "bg": "#dim",
        "skipButton": "#skip",
        "pageSwiper": "#bar",
        "scrollRoot": "#bar",
        "moneyBar": "#moneyBar",
        "weaponSelectWindow": "#panelWindow",
        "PregameWindowManager": "#canvas",
        "WeaponButtonTemplate": "templates/ui/weapon_button",
        "scrollPages": [f"#page{i}" for i in range(PAGES)],
        "overGameBG": "#overGame",
    }
    return node("Canvas", [
        {"type": "Canvas", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": match}},
        {"type": "GraphicRaycaster"},
        {"type": "PregameWindowManager"},
        {"type": "UIController", "fields": controller},
    ], top + weapon_panel() + [
        node("DimBackground", [stretch(), image("", [0, 0, 0, 0])], id="dim"),
        defeat_screen(),
        node("OverGameBackground", [stretch(), image("", [0, 0, 0, 0])], id="overGame"),
    ], id="canvas")


def weapon_icons(prefix):
    return [f"icon_{prefix}_level_{n + 1}" for n in range(UPGRADE_LEVELS)], f"icon_{prefix}_locked"


def files():
    out = {}
    # The tablet canvases match the height more, so the bar keeps its size on a wide screen.
    for name, match in (("level_canvas", 0), ("level_canvas_old", 0), ("level_canvas_ipad", 0.5),
                        ("level_canvas_ipad_old", 0.5)):
        out[CONTENT / "templates/ui" / f"{name}.json"] = canvas(match)
    out[CONTENT / "templates/ui/weapon_button.json"] = weapon_button()
    for path in sorted((CONTENT / "data/weapons").glob("*.json")):
        data = json.loads(path.read_text())
        if data.get("type") != "WeaponSettings":
            continue
        icons, locked = weapon_icons(data["fields"]["prefix"])
        data["fields"]["lockedIcon"] = locked
        data["fields"]["weaponIcons"] = icons
        out[path] = data
    return out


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
            path.write_text(body)
    for path in differ:
        print(f"differs: {path.relative_to(ROOT)}")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
