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
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import shop_content  # noqa: E402  the mini shop window (its own templates, written by shop_content.py)
import popup_canvas

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

PAGES = 7  # three buttons a page: room for the whole catalogue (21 weapons)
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


# --- the skills bar ------------------------------------------------------------------------------

# The six skills in bar order (the order picks the skill selected automatically), with their names
# on screen and their cooldowns in seconds.
SKILLS = (("freeze", "FREEZE", 8), ("hex", "HEX", 10), ("meteor", "METEOR", 8),
          ("totem", "TOTEM", 12), ("boost", "BOOST", 12), ("zap", "ZAP", 8))
SKILL_BUTTON = 160
SKILL_SPACING = 176
SKILL_UPGRADE_LEVELS = 3
# The ground's layers a tap may hit: "Default", where the levels' ground colliders are.
SURFACE_LAYERS = 1


def skill_icons(skill):
    return [f"icon_skill_{skill}_level_{n + 1}" for n in range(SKILL_UPGRADE_LEVELS)]


def skill_button(index, skill, caption, cooldown):
    sid = f"skill_{skill}"
    x = (index - (len(SKILLS) - 1) / 2) * SKILL_SPACING
    fields = {
        "panel": "#skillsBar",
        "prefsName": skill,
        "skillTemplate": f"templates/skills/{skill}",
        "countLabel": f"#{sid}_count",
        "endlessLabel": f"#{sid}_endless",
        "locked": f"#{sid}_lock",
        "fadeBG": f"#{sid}_fade",
        "cooldownImage": f"#{sid}_cooldown",
        "cooldownTime": cooldown,
        "button": f"#{sid}",
        "surfaceLayer": SURFACE_LAYERS,
        "dot": f"#{sid}_dot",
        "glow": f"#{sid}_glow",
        "unselectedColor": WHITE,
        "selectedColor": GOLD,
        "disableOnSpecial": False,
        "levelText": f"#{sid}_level",
        "skillCastTime": 1.0,
        "frame": f"#{sid}_frame",
        "temporaryLock": f"#{sid}_temporaryLock",
        "upgradeIcons": skill_icons(skill),
        "spawnOnlyOnNavmesh": skill in ("totem",),
        "SkillName": caption,
        "icon": f"#{sid}_icon",
    }
    s = SKILL_BUTTON
    return node(f"Skill_{skill}", [
        rect(size=(s, s), pos=(x, 0)),
        image("", CLEAR, raycast=True),
        {"type": "Button"},
        {"type": "SkillButton", "fields": fields},
    ], [
        node("Glow", [rect(size=(s + 36, s + 36)), image("ui_skill_glow", [1, 0.85, 0.3, 0])], id=f"{sid}_glow"),
        node("Frame", [stretch(), image("ui_skill_frame", WHITE)], id=f"{sid}_frame"),
        node("Icon", [rect(size=(s - 36, s - 36)), image(skill_icons(skill)[0], WHITE)], id=f"{sid}_icon"),
        node("Fade", [stretch(), image("", [0, 0, 0, 0.9])], id=f"{sid}_fade"),
        node("Cooldown", [stretch(), image("", [0, 0, 0, 0.6], type="Filled", fillMethod="Radial360",
                                          fillAmount=0)], id=f"{sid}_cooldown"),
        node("Lock", [rect(size=(72, 72)), image("ui_lock", WHITE)], id=f"{sid}_lock"),
        node("TemporaryLock", [rect(size=(72, 72)), image("ui_lock", [1, 1, 1, 0.8])],
             id=f"{sid}_temporaryLock", active=False),
        node("Dot", [rect(size=(28, 28), anchor=(1, 1), pos=(-14, -14)), image("ui_dot", GREEN)],
             id=f"{sid}_dot", active=False),
        label("Count", "0", 40, rect(size=(100, 48), anchor=(1, 0), pos=(-36, 26)), id=f"{sid}_count"),
        node("Endless", [rect(size=(100, 48), anchor=(1, 0), pos=(-36, 26)), text("\u221e", 40)],
             id=f"{sid}_endless", active=False),
        label("Name", caption, 36, rect(size=(s + 16, 44), anchor=(0.5, 0), pos=(0, -26))),
        label("Level", "LEVEL 1", 36, rect(size=(s + 16, 44), anchor=(0.5, 1), pos=(0, 26)), id=f"{sid}_level"),
    ], id=sid)


def skills_bar():
    width = len(SKILLS) * SKILL_SPACING
    domain = node("SkillsDomain", [rect(size=(width, SKILL_BUTTON + 80), anchor=(0.5, 0), pivot=(0.5, 0),
                                        pos=(0, -420))],
                  [skill_button(i, *sk) for i, sk in enumerate(SKILLS)], id="skillsDomain")
    panel = {
        "skillPanelDomain": "#skillsDomain",
        "domainVisiblePosition": [0, 60],
        "domainHidedPosition": [0, -420],
        "buttons": [f"#skill_{sk[0]}" for sk in SKILLS],
        "raycaster": "#canvas",
    }
    return node("SkillsBar", [stretch(), {"type": "SkillPanel", "fields": panel}], [domain], id="skillsBar")


def defeat_screen():
    # The defeat fade tints the panel, restart and continue white, so their captions are dark.
    def defeat_button(name, id, caption, sprite, color, y, method, argument=None, active=True, text_color=INK):
        return node(name, [rect(size=(600, 150), pos=(0, y)), image(sprite, color, raycast=True),
                           button("#canvas", "UIController", method, argument)],
                    [label("Caption", caption, 60, stretch(), color=text_color)], id=id, active=active, scale=0)

    return node("DefeatScreen", [rect(size=(1080, 1920)), {"type": "ScaleToFit"}], [
        node("Lose", [rect(size=(940, 420), pos=(0, 380)), image("ui_defeat_panel", [1, 1, 1, 0])], [
            label("Title", "LEVEL FAILED", 96, rect(size=(900, 130), pos=(0, 70)), color=[1, 0.35, 0.3, 1]),
            label("Reason", "THE CROWD REACHED THE CHEST", 44, rect(size=(900, 80), pos=(0, -70)), color=INK),
        ], id="lose", active=False),
        defeat_button("RestartButton", "restart", "RESTART", "ui_restart_button", [1, 1, 1, 0], 20,
                      "ResetScene", active=False),
        defeat_button("SkipButton", "skip", "SKIP LEVEL", "ui_skip_button", [0.95, 0.55, 0.15, 1], -170, "SkipLevel",
                      text_color=WHITE),
        defeat_button("ContinueButton", "continue", "CONTINUE (AD)", "ui_continue_button", [1, 1, 1, 0], -360,
                      "ContinueWithAd"),
    ])


# --- the victory panel ----------------------------------------------------------------------------

def catalogue_size():
    """The weapons of the catalogue (the start scene's progression), for the per-weapon progress texts."""
    start = json.loads((CONTENT / "scenes/start.json").read_text())

    def find(n):
        if isinstance(n, dict):
            if n.get("type") == "WeaponsProgression":
                return len(n.get("fields", {}).get("weaponsOriginal", []))
            for v in n.values():
                r = find(v)
                if r is not None:
                    return r
        elif isinstance(n, list):
            for v in n:
                r = find(v)
                if r is not None:
                    return r
        return None

    return find(start) or 1


def caption_button(name, id, caption, sprite, color, size, y, listeners=(), text_color=WHITE, scale=0,
                   caption_size=60):
    components = [rect(size=size, pos=(0, y)), image(sprite, color, raycast=True)]
    components.append({"type": "Button", "fields": {"onClick": list(listeners)}})
    return node(name, components, [label("Caption", caption, caption_size, stretch(), color=text_color)], id=id,
                scale=scale)


def rewarded_button(name, id, caption, placement, size, y, color=GREEN, pulse=True, extra=()):
    """A button that plays the rewarded ad of its placement; grey with a loading line while none is ready."""
    fields = {"adPlace": {"adPlaceName": placement}, "pulseAnimation": pulse, "button": f"#{id}",
              "loadingDomain": f"#{id}Loading"}
    components = [rect(size=size, pos=(0, y)), image("ui_rewarded_button", color, raycast=True),
                  {"type": "Button", "fields": {"onClick": [
                      {"target": f"#{id}", "component": "RewardedButton", "method": "OnButtonClick"}]}},
                  {"type": "RewardedButton", "fields": fields}]
    children = [
        node("AdIcon", [rect(size=(90, 90), anchor=(0, 0.5), pos=(70, 0)), image("ui_play_ad", WHITE)]),
        label("Caption", caption, 56, rect(size=(size[0] - 150, size[1]), pos=(50, 0))),
        node("Loading", [rect(size=(size[0], 50), anchor=(0.5, 0), pos=(0, -30))],
             [label("Text", "LOADING AD...", 36, stretch())], id=f"{id}Loading", active=False),
    ] + list(extra)
    return node(name, components, children, id=id, scale=0)


def call(method, argument=None, component="VictoryController", target="#victory"):
    listener = {"target": target, "component": component, "method": method}
    if argument is not None:
        listener["argument"] = argument
    return listener


def dial_labels():
    """The multipliers along the arrow's half turn below its pivot, at the middle of their phases."""
    labels = []
    for i, (phase, caption) in enumerate(((0.05, "x2"), (0.25, "x1.5"), (0.5, "x3"), (0.75, "x1.5"), (0.95, "x2"))):
        angle = math.radians(-180 * phase)
        pos = (round(270 * math.cos(angle)), round(120 + 270 * math.sin(angle)))
        colour = [1, 0.4, 0.3, 1] if caption == "x3" else GOLD
        labels.append(label(f"Multiplier{i}", caption, 56 if caption == "x3" else 48, rect(size=(140, 70), pos=pos),
                            color=colour))
    return labels


BIOMES = ["Abstract", "Robots", "Water", "Forest", "Kitchen", "DarkForest", "Honey", "Ducks", "Prison", "Middleage",
          "City", "Sport", "Candyland", "Eggs"]


def victory_panel():
    lockable = max(1, catalogue_size() - 1)
    percents = [node(f"Percent{i}", [rect(size=(400, 100), pos=(0, -330)),
                                     text("0 %", 72, GOLD)], id=f"percent{i}", active=False)
                for i in range(lockable)]
    weapon_group = node("WeaponGroup", [rect(size=(560, 560), pos=(0, 40))], [
        node("Circle", [rect(size=(760, 760)), image("ui_victory_glow", [1, 0.9, 0.5, 0.9])], id="victoryCircle",
             scale=0),
        node("PictureBG", [rect(size=(520, 520)), image("", WHITE)], id="pictureBG"),
        # The grey cover over the coloured picture; it shrinks from the bottom as the progress grows.
        node("Picture", [rect(size=(520, 520)), image("", [0.45, 0.45, 0.5, 1], type="Filled", fillMethod="Vertical",
                                                          fillOrigin=1, fillAmount=1)], id="picture"),
        node("FinalPicture", [rect(size=(520, 520)), image("", CLEAR)], id="finalPicture"),
        node("PremiumPicture", [rect(size=(560, 560)), image("", WHITE)], id="premiumPicture", active=False,
             scale=0),
        node("Particles", [rect(size=(0, 0)), {"type": "ParticleSystem", "fields": {
            "duration": 1.0, "looping": False, "playOnAwake": False, "startLifetime": 0.8, "startSpeed": 600.0,
            "startSize": 24.0, "startColor": [1.0, 0.85, 0.3, 1.0], "gravityModifier": 0.0, "maxParticles": 80,
            "emissionEnabled": True, "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}]}}], id="victoryParticles"),
        label("NextWeapon", "NEXT WEAPON", 44, rect(size=(600, 70), pos=(0, 300))),
    ] + percents, id="weaponGroup", scale=0)
    first_page = node("FirstPage", [rect(size=(1080, 1920))], [
        label("LevelText", "LEVEL 1\nCOMPLETE", 96, rect(size=(1000, 260), pos=(0, 640)), color=GOLD, id="levelText"),
        weapon_group,
        caption_button("ClaimButton", "loseIt", "CLAIM", "ui_claim_button", GREEN, (560, 150), -480),
        rewarded_button("UnlockNow", "unlockNow", "UNLOCK", "ad_rewarded_unlockWeapon", (620, 150), -460),
        caption_button("NoThanks", "claimContinue", "NO, THANKS", "ui_text_button", [1, 1, 1, 0.0], (520, 110), -640,
                       caption_size=48),
    ], id="firstPage")

    stars = []
    for i in range(3):
        stars.append(node(f"Star{i}", [rect(size=(200, 200), pos=((i - 1) * 230, 40 if i == 1 else 0)),
                                       image("ui_star_empty", WHITE)], [
            node("Fill", [stretch(), image("ui_star", WHITE, type="Filled", fillMethod="Radial360", fillAmount=0)]),
        ], id=f"star{i}"))
    spin = node("Spin", [rect(size=(640, 330), pos=(0, -170)), image("ui_spin_dial_panel", DARK),
                         {"type": "SpinController", "fields": {"arrow": "#spinArrow", "buttonText": "#spinMoney",
                                                               "continueButton": "#spinSkip",
                                                               "spinButton": "#spinGold"}}], [
        *dial_labels(),
        # The arrow rests pointing right (z 0) and swings through the bottom (x3) to the left (z -180).
        node("Pivot", [rect(size=(0, 0), pos=(0, 120))], [
            node("Arrow", [rect(size=(0, 0))], [
                node("Needle", [rect(size=(250, 44), pos=(125, 0)), image("ui_arrow_right", WHITE)]),
            ], id="spinArrow"),
        ]),
    ], id="spin", scale=0)
    spin_gold = rewarded_button("SpinGold", "spinGold", "GET", "ad_rewarded_spin", (620, 150), -470, extra=[
        node("Coin", [rect(size=(70, 70), anchor=(1, 0.5), pos=(-160, 0)), image("ui_coin", WHITE)]),
        label("Money", "0", 56, rect(size=(200, 100), anchor=(1, 0.5), pos=(-260, 0)), color=GOLD, id="spinMoney"),
    ])
    biom_next = node("NextBiom", [rect(size=(640, 300), pos=(0, -420)),
                                  {"type": "NextBiomButton", "fields": {
                                      "biomData": {"keys": BIOMES, "values": [{"image": f"ui_biome_{b.lower()}_tile"} for b in BIOMES]}, "biomImage": "#biomImage",
                                      "button": "#nextBiomAd", "buttonObject": "#nextBiomAd"}}], [
        node("BiomImage", [rect(size=(300, 150), pos=(0, 90)), image("ui_biome_picture", WHITE)], id="biomImage"),
        rewarded_button("NextBiomAd", "nextBiomAd", "NEXT WORLD", "ad_rewarded_nextBiom", (620, 140), -70),
    ], id="nextBiom", scale=0)
    # The ad result's listeners are added in code; the buttons' own taps pay and leave.
    continue_taps = [call("EarnGold", False)]
    second_page = node("SecondPage", [rect(size=(1080, 1920))], [
        node("Victory", [rect(size=(900, 160), pos=(0, 560))], [
            label("Title", "VICTORY!", 120, stretch(), color=GOLD)], id="levelVictory", scale=0),
        node("StarGroup", [rect(size=(700, 240), pos=(0, 330))], stars, id="starGroup", scale=0),
        spin,
        spin_gold,
        caption_button("SpinSkip", "spinSkip", "NO, THANKS", "ui_text_button", [1, 1, 1, 0.0], (520, 110), -640,
                       caption_size=48),
        rewarded_button("DoubleMoney", "doubleMoney", "2X MONEY", "ad_rewarded_doubleMoney", (620, 150), -420),
        caption_button("DoubleSkip", "doubleSkip", "NO, THANKS", "ui_text_button", [1, 1, 1, 0.0], (520, 110), -600,
                       caption_size=48),
        caption_button("Continue", "victoryContinue", "CONTINUE", "ui_continue_button", GREEN, (600, 150), -420,
                       listeners=continue_taps),
        caption_button("Restart", "victoryRestart", "RESTART", "ui_restart_button", [0.95, 0.55, 0.15, 1], (520, 130),
                       -600, listeners=[call("Restart")], caption_size=52),
        biom_next,
        caption_button("ContinueAfterSkip", "continueAfterSkip", "CONTINUE", "ui_text_button", [1, 1, 1, 0.0],
                       (520, 110), -660, listeners=continue_taps + [call("NextLevel")], caption_size=48),
    ], id="secondPage", active=False)
    gold = [
        node("GoldBg", [rect(size=(620, 130), pos=(0, 110)), image("ui_prize_panel", DARK)], id="goldBg", scale=0),
        node("GoldGroup", [rect(size=(600, 120), pos=(0, 110))], [
            node("Coin", [rect(size=(90, 90), pos=(-200, 0)), image("ui_coin", WHITE)]),
            label("Earned", "+  0", 72, rect(size=(400, 110), pos=(60, 0)), color=GOLD, align="MiddleLeft",
                  id="earnedGold"),
        ], id="goldGroup", scale=0),
    ]
    fields = {
        "percentageTexts": [f"#percent{i}" for i in range(lockable)],
        "spinGoldButton": "#spinGold",
        "continueButton": "#victoryContinue",
        "loseIt": "#loseIt",
        "restartButton": "#victoryRestart",
        "pictureBG": "#pictureBG",
        "picture": "#picture",
        "premiumPicture": "#premiumPicture",
        "finalPicture": "#finalPicture",
        "levelText": "#levelText",
        "particleSystem": "#victoryParticles",
        "victoryCircle": "#victoryCircle",
        "LevelLabel": "#victoryLevel",
        "LevelVictory": "#levelVictory",
        "starGroup": "#starGroup",
        "weaponGroup": "#weaponGroup",
        "continueAfterSkip": "#continueAfterSkip",
        "stars": [f"#star{i}" for i in range(3)],
        # 1, 2 and 3 lives left.
        "starMultipliers": [1.0, 1.5, 2.0],
        "goldGroup": "#goldGroup",
        "unlockNow": "#unlockNow",
        "claimContinueButton": "#claimContinue",
        "spin": "#spin",
        "goldBg": "#goldBg",
        "earnedGold": "#earnedGold",
        "nextBiomButton": "#nextBiom",
        "spinController": "#spin",
        "levelProgressionBar": "#progressBar",
        "firstPage": "#firstPage",
        "secondPage": "#secondPage",
        "spinSkipButton": "#spinSkip",
        "doubleSkipButton": "#doubleSkip",
        "doubleMoney": "#doubleMoney",
    }
    # Laid out for the portrait reference screen; on a wider or shorter window it shrinks to stay whole.
    return node("VictoryPanel", [rect(size=(1080, 1920)), {"type": "ScaleToFit"},
                                 {"type": "VictoryController", "fields": fields}], [
        label("LevelLabel", "LEVEL 1", 40, rect(size=(500, 60), pos=(0, 840)), id="victoryLevel"),
        first_page,
    ] + gold + [second_page], id="victory", active=False)


# --- the tutorials -------------------------------------------------------------------------------

TUTORIAL_POINTS = 4  # a weapon button and a stand for each of at most two stands


def tutorials(layer):
    """The tutorials of the first levels, in three layers of the canvas: "under_panel" (the dimming
    the weapon panel stays bright above, and the upgrade tutorial's explanation), "over_panel" (the
    hands, the markers and the blocking layers, over the panel and the skills bar) and "over_dim"
    (the boost tutorial's pictures, over the HUD's dimming). Every part of a tutorial that is not due
    goes with it or stays switched off; the markers are placed on the weapon buttons and on the stands
    as the camera shows them when their step comes, so one canvas serves every level scene."""
    if layer == "under_panel":
        placing = {
            "hand": "#tutorialHand",
            "bg": "#tutorialDim",
            "points": [f"#tutorialPoint{i}" for i in range(TUTORIAL_POINTS)],
            "block": "#tutorialBlock",
        }
        upgrade = {
            "hand": "#upgradeTutorialHand",
            "blockLayer": "#upgradeTutorialBlock",
            "bg": "#upgradeTutorialDim",
            "popupBg": "#upgradeTutorialPopupBg",
            "popupImage": "#upgradeTutorialPopup",
            "postDelay": 0.25,
        }
        return [
            node("PlacingTutorial", [stretch(), {"type": "TutorialController", "fields": placing}], [
                node("Dim", [stretch(), image("", [0, 0, 0, 0])], id="tutorialDim"),
            ], id="placingTutorial"),
            node("UpgradeTutorial", [stretch(), {"type": "UpgradeTutorialController", "fields": upgrade}], [
                node("Dim", [stretch(), image("", [0, 0, 0, 0])], id="upgradeTutorialDim"),
                node("PopupBackground", [rect(size=(0, 420), anchor=(0, 0.5), anchor_max=(1, 0.5), pos=(0, 300)),
                                         image("", [0, 0, 0, 0])], id="upgradeTutorialPopupBg"),
                node("Popup", [rect(size=(900, 360), pos=(1080, 300)),
                               image("ui_tutorial_popup_panel", DARK)], [
                    node("Icon", [rect(size=(120, 120), pos=(-340, 60)), image("ui_upgrade_arrow", GOLD)]),
                    label("Title", "UPGRADE YOUR WEAPON!", 56, rect(size=(640, 90), pos=(60, 90)), GOLD),
                    label("Text", "STRONGER WEAPONS STOP BIGGER CROWDS", 40, rect(size=(820, 70), pos=(0, -20))),
                    label("Hint", "TAP THE UPGRADE BUTTON", 40, rect(size=(820, 70), pos=(0, -110))),
                ], id="upgradeTutorialPopup"),
            ], id="upgradeTutorial"),
        ]
    if layer == "over_panel":
        points = []
        for i in range(TUTORIAL_POINTS):
            caption = "PICK THE WEAPON" if i % 2 == 0 else "TAP THE STAND"
            points.append(node(f"Point{i}", [rect(size=(0, 0))], [
                node("Ring", [rect(size=(260, 260)), image("ui_tutorial_ring", GOLD)], [
                    label("Caption", caption, 44, rect(size=(600, 70), pos=(0, 190))),
                ]),
            ], id=f"tutorialPoint{i}", active=False))
        upgrade_hand = node("UpgradeTutorialHand", [rect(size=(200, 200)),
                                                    image("ui_tutorial_hand", CLEAR, raycast=True),
                                                    {"type": "Animator", "enabled": False},
                                                    button("#upgradeTutorial", "UpgradeTutorialController",
                                                           "Upgrade")], id="upgradeTutorialHand")
        return [
            # Keeps the counters and the skills bar out of reach while a stand is to be tapped.
            node("TutorialBlock", [rect(size=(0, 0), anchor=(0, 0.78), anchor_max=(1, 1)),
                                   image("", CLEAR, raycast=True)], id="tutorialBlock", active=False),
            *points,
            node("TutorialHand", [rect(size=(160, 160)), image("ui_tutorial_hand", CLEAR)], id="tutorialHand",
                 active=False),
            # Everything but the hand is out of reach while the upgrade tutorial shows.
            node("UpgradeTutorialBlock", [stretch(), image("", CLEAR, raycast=True)], id="upgradeTutorialBlock",
                 active=False),
            upgrade_hand,
        ]
    boost_button = node("BoostButton", [rect(size=(360, 360), pos=(0, 120)), image("ui_boost_button", CLEAR, raycast=True),
                                        button("#boostTutorial", "BoostTutorialController", "Boost")], [
        node("Hand", [rect(size=(160, 160), pos=(110, -120)), image("ui_tutorial_hand", WHITE)]),
    ], id="boostTutorialButton", active=False)
    boost_text = node("BoostText", [rect(size=(1000, 220), pos=(0, 460)), image("ui_tutorial_popup_panel", CLEAR)], [
        label("Title", "BOOST YOUR WEAPONS!", 64, rect(size=(960, 100), pos=(0, 40)), GOLD),
        label("Text", "TAP TO MAKE THEM FIRE TWICE AS FAST", 40, rect(size=(960, 70), pos=(0, -50))),
    ], id="boostTutorialText", active=False)
    return [node("BoostTutorial", [stretch(), {"type": "BoostTutorialController",
                                                "fields": {"images": ["#boostTutorialText", "#boostTutorialButton"]}}],
                 [boost_text, boost_button], id="boostTutorial")]


# --- the upgrade panel ---------------------------------------------------------------------------

UPGRADE_PANEL_CARDS = 6  # the upgrade tables hold six values, one per level
PARAMETER_NAMES = {"damage": "DAMAGE", "radius": "RANGE", "cooldown": "RELOAD", "speed": "SPEED", "scale": "SIZE",
                   "degreesPerSecond": "SPIN", "armLength": "REACH", "bulletFlyTime": "FLIGHT"}


def upgrade_panel_parameters(keys):
    """The two parameters a weapon's cards show: damage and range where its table has them, else its
    first keys in table order."""
    first = "damage" if "damage" in keys else keys[0]
    rest = [k for k in keys if k != first]
    second = "radius" if "radius" in rest else (rest[0] if rest else first)
    return first, second


def upgrade_panel_presets():
    out = {}
    for path in sorted((CONTENT / "data/weapons/upgrades").glob("*.json")):
        prefix = path.stem
        keys = json.loads(path.read_text())["fields"]["Data"]["keys"]
        first, second = upgrade_panel_parameters(keys)
        out[CONTENT / "data/ui/upgrade_panel" / f"{prefix}.json"] = {
            "type": "WeaponUpgradePanelPreset",
            "fields": {
                "upgradeIcons": weapon_icons(prefix)[0][:UPGRADE_PANEL_CARDS],
                "WeaponUpgradeData": f"data/weapons/upgrades/{prefix}",
                "firstParameterName": PARAMETER_NAMES.get(first, first.upper()),
                "firstParameterInnerName": first,
                "secondParameterName": PARAMETER_NAMES.get(second, second.upper()),
                "secondParameterInnerName": second,
            },
        }
    return out


def upgrade_panel():
    """The panel that celebrates an upgrade: its backdrop, and six cards in two rows of three that
    slide up from below the screen (startPos) to the middle and away above it. The parameter labels
    are white, so the colour tags inside them show in their own colours."""
    w, h = 320, 460
    cards = []
    for k in range(UPGRADE_PANEL_CARDS):
        x = (k % 3 - 1) * (w + 30)
        y = 260 - (k // 3) * (h + 40)
        card = {
            "mainWeaponUpgradePanel": "#upgradePanel",
            "icon": f"#upgradeCard{k}Icon",
            "lines": f"#upgradeCard{k}Lines",
            "glow": f"#upgradeCard{k}Glow",
            "lvl": f"#upgradeCard{k}Lvl",
            "param1": f"#upgradeCard{k}Param1",
            "param2": f"#upgradeCard{k}Param2",
            "fade": f"#upgradeCard{k}Fade",
            "animation": f"#upgradeCard{k}Animation",
        }
        cards.append(node(f"Card{k}", [rect(size=(w, h), pos=(x, y)), {"type": "WeaponUpgradeCard", "fields": card}], [
            node("Lines", [rect(size=(w + 120, h + 120)), image("ui_upgrade_rays", CLEAR)], id=f"upgradeCard{k}Lines",
                 active=False),
            node("Glow", [rect(size=(w + 40, h + 40)), image("ui_upgrade_card_glow", CLEAR)], id=f"upgradeCard{k}Glow"),
            node("Frame", [stretch(), image("ui_upgrade_card", DARK)]),
            node("Icon", [rect(size=(220, 220), pos=(0, 70)), image(f"icon_knife_level_{k + 1}", WHITE)],
                 id=f"upgradeCard{k}Icon"),
            label("Lvl", f"LVL {k + 1}", 44, rect(size=(w - 20, 60), pos=(0, 200)), GOLD, id=f"upgradeCard{k}Lvl"),
            label("Param1", "", 36, rect(size=(w - 20, 50), pos=(0, -90)), id=f"upgradeCard{k}Param1"),
            label("Param2", "", 36, rect(size=(w - 20, 50), pos=(0, -150)), id=f"upgradeCard{k}Param2"),
            node("Animation", [rect(size=(w, h)), image("ui_upgrade_card_burst", [1, 1, 1, 0.35])],
                 id=f"upgradeCard{k}Animation", active=False),
            node("Fade", [stretch(), image("", [0, 0, 0, 0.8])], id=f"upgradeCard{k}Fade"),
        ], id=f"upgradeCard{k}"))
    presets = sorted(p.stem for p in (CONTENT / "data/weapons/upgrades").glob("*.json"))
    fields = {
        "panelDomain": "#upgradePanelDomain",
        "showPos": "#upgradePanelShow",
        "hidePos": "#upgradePanelHide",
        "backgroundImage": "#upgradePanelBackdrop",
        "parameterColor1": [1.0, 0.36, 0.3, 1],
        "parameterColor2": [0.4, 0.85, 1.0, 1],
        "cards": [f"#upgradeCard{k}" for k in range(UPGRADE_PANEL_CARDS)],
        "presets": {"keys": presets, "values": [f"data/ui/upgrade_panel/{p}" for p in presets]},
        "tutorialHand": "#upgradePanelHand",
    }
    return node("UpgradePanel", [stretch(), {"type": "WeaponUpgradePanel", "fields": fields}], [
        node("Backdrop", [stretch(), dict(image("", [0.05, 0.05, 0.1, 0], raycast=True), enabled=False)],
             id="upgradePanelBackdrop"),
        node("ShowPosition", [rect(size=(0, 0))], id="upgradePanelShow"),
        node("HidePosition", [rect(size=(0, 0), pos=(0, 2400))], id="upgradePanelHide"),
        node("Domain", [rect(size=(1080, 1200), pos=(0, -2400))], [
            label("Title", "WEAPON UPGRADED!", 72, rect(size=(1000, 110), pos=(0, 640)), GOLD),
            *cards,
        ], id="upgradePanelDomain"),
        node("Hand", [rect(size=(160, 160), pos=(300, -760)), image("ui_tutorial_hand", CLEAR)], [
            node("Ring", [rect(size=(220, 220)), image("ui_tutorial_ring", CLEAR)]),
        ], id="upgradePanelHand"),
    ], id="upgradePanel")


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
                             image("ui_progress_bar_panel", [0.1, 0.1, 0.15, 0.9])], id="progressBar", children=[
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
        "oldVictoryController": "#victory",
    }
    controller.update(popup_canvas.controller_fields())
    return node("Canvas", [
        {"type": "Canvas", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": match}},
        {"type": "GraphicRaycaster"},
        {"type": "PregameWindowManager"},
        {"type": "UIController", "fields": controller},
    ], top + tutorials("under_panel") + weapon_panel() + [
        skills_bar(),
    ] + hud_widgets() + tutorials("over_panel") + [
        node("DimBackground", [stretch(), image("", [0, 0, 0, 0])], id="dim"),
    ] + tutorials("over_dim") + [
        upgrade_panel(),
        defeat_screen(),
        victory_panel(),
        node("OverGameBackground", [stretch(), image("", [0, 0, 0, 0])], id="overGame"),
    ] + popup_canvas.nodes(), id="canvas")


def hud_widgets():
    """The level strip, the wave banners, the side offer and the boost buttons (scripts/content/hud_widgets.py)."""
    import hud_widgets
    return hud_widgets.level_widgets()


def weapon_icons(prefix):
    return [f"icon_{prefix}_level_{n + 1}" for n in range(UPGRADE_LEVELS)], f"icon_{prefix}_locked"


def add_mini_shops(out):
    """The mini shop over everything else of each canvas: three reels on the old canvases, six on the new."""
    for name, reels in (("level_canvas", 6), ("level_canvas_old", 3), ("level_canvas_ipad", 6),
                        ("level_canvas_ipad_old", 3)):
        out[CONTENT / "templates/ui" / f"{name}.json"]["children"].append(shop_content.mini_shop_instance(reels))


def files():
    out = {}
    # The tablet canvases match the height more, so the bar keeps its size on a wide screen.
    for name, match in (("level_canvas", 0), ("level_canvas_old", 0), ("level_canvas_ipad", 0.5),
                        ("level_canvas_ipad_old", 0.5)):
        out[CONTENT / "templates/ui" / f"{name}.json"] = canvas(match)
    add_mini_shops(out)
    out[CONTENT / "templates/ui/weapon_button.json"] = weapon_button()
    out.update(upgrade_panel_presets())
    for path in sorted((CONTENT / "data/weapons").glob("*.json")):
        data = json.loads(path.read_text())
        if data.get("type") != "WeaponSettings":
            continue
        icons, locked = weapon_icons(data["fields"]["prefix"])
        data["fields"]["lockedIcon"] = locked
        data["fields"]["weaponIcons"] = icons
        prefix = data["fields"]["prefix"]
        # The victory panel's art: the coloured picture, its grey cover, the outline and the final art.
        data["fields"]["victoryFillImage"] = f"icon_{prefix}_victory_colour"
        data["fields"]["victoryFillBackgroundImage"] = f"icon_{prefix}_victory_locked"
        data["fields"]["victoryOutlineImage"] = f"icon_{prefix}_victory_outline"
        data["fields"]["victoryFinalImage"] = f"icon_{prefix}_victory_final"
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
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(body)
    for path in differ:
        print(f"differs: {path.relative_to(ROOT)}")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
