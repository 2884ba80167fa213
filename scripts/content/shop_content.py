#!/usr/bin/env python3
"""Writes the mini shop's offers, and builds the shop window that the level canvases carry:

  content/data/shop/<offer>.json          every offer the shop sells: uses of each skill, money, packs
                                           of two and three, the skill unlocks and upgrades, the weapon
                                           unlock and the weapon upgrade
  content/templates/ui/offer_card.json     one card, with its layout blocks (Block1, Block2, Block3 and
                                           the weapon block, which the epic weapon layout shares)
  content/templates/ui/mini_shop.json      the shop window with six reels (the new canvases)
  content/templates/ui/mini_shop_old.json  the same with three reels (the old canvases)

The level canvases carry an instance of the shop window: scripts/content/level_canvas.py adds
mini_shop_instance(...) to each, so write those with that script.

Sprite ids say what they show ("icon_offer_coins_pile", "ui_offer_card"): the desktop window paints
the sprites it has no art for from those words. Skill icons are the skills bar's
("icon_skill_<skill>_level_<n>").

Money offers are sold for a watched ad in practice: their price is far above what a player holds,
so the card shows its ad button; a player who does hold it pays the price (never free money).

  scripts/content/shop_content.py           write the files
  scripts/content/shop_content.py --check   write nothing; exit 1 if a file differs
"""

import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "content/data/shop"
TEMPLATES = ROOT / "content/templates/ui"

SKILLS = ("freeze", "hex", "meteor", "totem", "boost", "zap")
# Uses of one skill: count, price and the extended edition's counts by level number.
SKILL_PRICES = {"freeze": 120, "hex": 150, "meteor": 120, "totem": 180, "boost": 150, "zap": 100}
SKILL_COLOURS = {
    "freeze": [0.45, 0.8, 1.0, 1], "hex": [0.7, 0.45, 0.95, 1], "meteor": [1.0, 0.5, 0.25, 1],
    "totem": [0.55, 0.8, 0.35, 1], "boost": [1.0, 0.8, 0.2, 1], "zap": [0.35, 0.6, 1.0, 1],
}
GOLD = [1.0, 0.82, 0.25, 1]
FRAME = [0.25, 0.2, 0.45, 1]
EPIC = [0.75, 0.35, 1.0, 1]
WHITE = [1, 1, 1, 1]
CLEAR = [1, 1, 1, 0]
INK = [0.12, 0.13, 0.2, 1]
GREEN = [0.36, 0.8, 0.34, 1]

# Counts by level number with the extended edition: more uses later.
LEVEL_COUNTS = [((1, 15), (1, 2)), ((16, 30), (2, 4)), ((31, 100000), (4, 8))]


def asset(kind, fields):
    return {"type": kind, "fields": fields}


def counts_table():
    return {"keys": [{"min": a, "max": b} for (a, b), _ in LEVEL_COUNTS],
            "values": [{"min": a, "max": b} for _, (a, b) in LEVEL_COUNTS]}


def skill_uses(skill):
    return asset("SimpleOffer", {
        "Count": 1, "Price": SKILL_PRICES[skill], "BasePrice": SKILL_PRICES[skill],
        "Icon": f"icon_skill_{skill}_level_1", "Name": f"{skill.upper()} +1",
        "Color": SKILL_COLOURS[skill], "ColorFrame": FRAME, "KeyName": f"{skill}_count",
        "counts": counts_table(),
    })


def money(count, icon, title):
    # Sold for a watched ad: see the module comment (the extended edition prices it count x 250).
    return asset("MoneyOffer", {
        "Count": count, "Price": 100000, "BasePrice": 250, "Icon": icon, "Name": title,
        "Color": GOLD, "ColorFrame": FRAME, "KeyName": "money",
    })


def pack(items, title, colour):
    return asset("PackOffer", {
        "Name": title, "Icon": "icon_offer_pack", "Color": colour, "ColorFrame": colour, "KeyName": "",
        "offers": [f"data/shop/{item}" for item in items],
    })


def offers():
    out = {}
    for skill in SKILLS:
        out[f"uses_{skill}"] = skill_uses(skill)
    out["coins_small"] = money(150, "icon_offer_coins_small", "COINS")
    out["coins_pile"] = money(400, "icon_offer_coins_pile", "PILE OF COINS")
    # Pack items: the pack gives them for one ad, so their own prices are never charged.
    out["pack_item_coins"] = money(200, "icon_offer_coins_small", "COINS")
    for skill in SKILLS:
        item = skill_uses(skill)
        item["fields"].update({"Count": 2, "Price": 0, "BasePrice": 0})
        out[f"pack_item_{skill}"] = item
    out["pack_coins_and_coins"] = pack(["pack_item_coins", "coins_small"], "DOUBLE COINS", GOLD)
    out["pack_zap_and_coins"] = pack(["pack_item_zap", "pack_item_coins"], "ZAP PACK", SKILL_COLOURS["zap"])
    out["pack_freeze_and_coins"] = pack(["pack_item_freeze", "pack_item_coins"], "FREEZE PACK",
                                        SKILL_COLOURS["freeze"])
    out["pack_coins_three"] = pack(["pack_item_coins", "coins_small", "coins_pile"], "MEGA COINS", GOLD)
    out["pack_zap_meteor_coins"] = pack(["pack_item_zap", "pack_item_meteor", "pack_item_coins"], "STORM PACK",
                                        [0.95, 0.45, 0.3, 1])
    out["pack_freeze_hex_totem"] = pack(["pack_item_freeze", "pack_item_hex", "pack_item_totem"], "MAGIC PACK",
                                        [0.6, 0.4, 0.95, 1])
    out["pack_boost_zap_coins"] = pack(["pack_item_boost", "pack_item_zap", "pack_item_coins"], "POWER PACK",
                                       [1.0, 0.7, 0.2, 1])
    for skill in SKILLS:
        if skill == "meteor":
            continue  # the shop never unlocks the meteor
        out[f"unlock_{skill}"] = asset("SkillUnlockOffer", {
            "Count": 3, "Icon": f"icon_skill_{skill}_level_1", "Name": f"NEW SKILL: {skill.upper()}",
            "Color": SKILL_COLOURS[skill], "ColorFrame": GOLD, "KeyName": f"{skill}_count",
        })
        out[f"upgrade_{skill}"] = asset("SkillUpgradeOffer", {
            "Count": 1, "Icon": f"icon_skill_{skill}_level_2", "Name": f"{skill.upper()} UPGRADE",
            "Color": SKILL_COLOURS[skill], "ColorFrame": FRAME, "KeyName": f"{skill}_count", "skillName": skill,
        })
    out["weapon_upgrade"] = asset("UpgradeWeaponOffer", {
        "Count": 1, "Icon": "icon_offer_weapon_upgrade", "Name": "FREE UPGRADE", "Color": GREEN, "ColorFrame": FRAME,
        "KeyName": "", "cardBackground": [0.85, 0.95, 0.85, 1], "regularFrame": [0.3, 0.6, 0.95, 1],
        "epicFrame": EPIC,
    })
    out["weapon_unlock"] = asset("NewWeaponOffer", {
        "Count": 1, "Icon": "icon_offer_new_weapon", "Name": "NEW WEAPON", "Color": [0.95, 0.4, 0.35, 1],
        "ColorFrame": GOLD, "KeyName": "", "cardBackground": [1.0, 0.92, 0.8, 1],
    })
    return out


def singles():
    return [f"data/shop/uses_{s}" for s in SKILLS] + ["data/shop/coins_small", "data/shop/coins_pile"]


def packs():
    return ["data/shop/" + n for n in ("pack_coins_and_coins", "pack_zap_and_coins", "pack_freeze_and_coins",
                                       "pack_coins_three", "pack_zap_meteor_coins", "pack_freeze_hex_totem",
                                       "pack_boost_zap_coins")]


# --- the shop window -------------------------------------------------------------------------------

CARD = (460, 380)
STEP = 420          # a card and its gap: the strip's travel unit
CARDS_PER_REEL = 3  # card 1 is the reel's offer; the others scroll past
PANEL = (1040, 1460)


def rect(size=(100, 100), pos=(0, 0), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max if anchor_max else anchor), "pivot": list(pivot),
        "sizeDelta": list(size), "anchoredPosition": list(pos)}}


def stretch():
    return rect(size=(0, 0), anchor=(0, 0), anchor_max=(1, 1))


def image(sprite="", color=WHITE, raycast=False):
    return {"type": "Image", "fields": {"sprite": sprite, "color": color, "raycastTarget": raycast}}


def text(value, size, color=WHITE):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color, "alignment": "MiddleCenter",
                                       "raycastTarget": False}}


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


def block(name, items):
    """A layout of `items` pictures with their counts, markers and (between items) separators."""
    width = CARD[0] - 40
    slot = width / items
    icon_size = 180 if items == 1 else min(130, slot - 20)
    children, fields = [], {"domain": f"#{name}", "count": [], "dot": [], "icon": [], "lines": []}
    for i in range(items):
        x = -width / 2 + slot * (i + 0.5)
        children.append(node(f"Icon{i}", [rect(size=(icon_size, icon_size), pos=(x, 30)), image("", WHITE)],
                             id=f"{name}Icon{i}"))
        children.append(node(f"Count{i}", [rect(size=(slot, 56), pos=(x, -70)), text("x1", 44, INK)],
                             id=f"{name}Count{i}"))
        children.append(node(f"Dot{i}", [rect(size=(26, 26), pos=(x + icon_size / 2 - 10, 30 + icon_size / 2 - 10)),
                                         image("ui_offer_marker", GOLD)], id=f"{name}Dot{i}", scale=0))
        fields["icon"].append(f"#{name}Icon{i}")
        fields["count"].append(f"#{name}Count{i}")
        fields["dot"].append(f"#{name}Dot{i}")
        if i > 0:
            children.append(node(f"Line{i}", [rect(size=(6, 200), pos=(-width / 2 + slot * i, 10)),
                                              image("ui_offer_pack_line", WHITE)], id=f"{name}Line{i}"))
            fields["lines"].append(f"#{name}Line{i}")
    return node(name, [rect(size=CARD)], children, id=name, active=False), fields


def offer_card():
    """One card of a reel: title, background, layout blocks, the bought stamp and both buy buttons."""
    w, h = CARD
    blocks, by_name = [], {}
    for name, items in (("Block1", 1), ("Block2", 2), ("Block3", 3), ("BlockWeapon", 1)):
        b, f = block(name, items)
        blocks.append(b)
        by_name[name] = f
    # Index 0 the single item, 3 the weapon, 4 the epic weapon (sharing the weapon's objects);
    # packs find theirs by name.
    block_fields = [by_name["Block1"], by_name["Block2"], by_name["Block3"], by_name["BlockWeapon"],
                    by_name["BlockWeapon"]]
    buy_y = -h / 2 + 50
    coin = node("CoinButton", [rect(size=(300, 84), pos=(0, buy_y)), image("ui_offer_coin_button", GREEN, raycast=True),
                               {"type": "Button"}], [
        node("Coin", [rect(size=(56, 56), pos=(-100, 0)), image("ui_coin", WHITE)]),
        node("Price", [rect(size=(200, 70), pos=(30, 0)), text("0", 44, WHITE)], id="price"),
    ], id="coin", scale=0)
    # No pulse: the card activates its ad button while the button is still folded to scale 0, and a pulse
    # taken from that scale would hold it there.
    ad_fields = {"adPlace": {"adPlaceName": "ad_rewarded_slotsWoMoney"}, "pulseAnimation": False,
                 "button": "#ad", "loadingDomain": "#adLoading"}
    ad = node("AdButton", [rect(size=(300, 84), pos=(0, buy_y)), image("ui_rewarded_button", GREEN, raycast=True),
                           {"type": "Button", "fields": {"onClick": [
                               {"target": "#ad", "component": "RewardedButton", "method": "OnButtonClick"}]}},
                           {"type": "RewardedButton", "fields": ad_fields}], [
        node("AdIcon", [rect(size=(56, 56), pos=(-100, 0)), image("ui_play_ad", WHITE)]),
        node("Caption", [rect(size=(200, 70), pos=(30, 0)), text("FREE", 44, WHITE)]),
        node("Loading", [rect(size=(300, 40), pos=(0, -60))], [node("Text", [stretch(), text("LOADING AD...", 30)])],
             id="adLoading", active=False),
    ], id="ad", scale=0)
    fields = {
        "textBg": "#titleBg", "cardBackground": "#background", "equippedImage": "#stamp",
        "equippedImageSprite": "ui_offer_bought_gold", "text": "#title", "cardBlocks": block_fields,
        "price": "#price", "coinBuyButton": "#coin", "adBuyButton": "#ad",
    }
    return node("OfferCard", [rect(size=CARD), {"type": "OfferCard", "fields": fields}], [
        node("Background", [stretch(), image("ui_offer_card", [0.96, 0.95, 1.0, 1])], id="background"),
        node("TitleBg", [rect(size=(w, 64), anchor=(0.5, 1), pivot=(0.5, 1)), image("ui_offer_title", WHITE)], [
            node("Title", [stretch(), text("", 40, INK)], id="title"),
        ], id="titleBg"),
    ] + blocks + [
        node("Stamp", [rect(size=(220, 220), pos=(w / 2 - 90, h / 2 - 110)), image("ui_offer_bought", CLEAR)],
             id="stamp"),
        coin, ad,
    ], id="card")


def card_instance(cid, y):
    return {"template": "templates/ui/offer_card", "name": cid, "id": cid,
            "overrides": [{"component": "RectTransform", "fields": {"anchoredPosition": [0, y]}}]}


def reel_positions(reels):
    """Reel centres on the panel, top to bottom: one column of three, or three rows of two."""
    rows = 3
    top = (rows - 1) / 2 * STEP
    if reels <= rows:
        return [(0, top - i * STEP) for i in range(reels)]
    return [((-1 if i % 2 == 0 else 1) * (CARD[0] / 2 + 20), top - (i // 2) * STEP) for i in range(reels)]


def mini_shop(reels):
    """The shop window with `reels` reels."""
    reel_nodes, slots = [], []
    for r, (x, y) in enumerate(reel_positions(reels)):
        cards = [card_instance(f"R{r}Card{c}", c * STEP) for c in range(CARDS_PER_REEL)]
        # The frame, its window and the strip: the strip is the frame's first grandchild. Card 1 is
        # centred when the strip stands at -STEP, where it starts and where the spin settles, so the
        # buy buttons (moved off the strip at set-up, keeping their place) sit on it at the end.
        strip = node("Strip", [rect(size=CARD, pos=(0, -STEP))], cards)
        window = node("Window", [rect(size=CARD)], [strip])
        reel_nodes.append(node(f"Reel{r}", [rect(size=(CARD[0] + 24, CARD[1] + 24), pos=(x, y)),
                                            image("ui_offer_reel_frame", FRAME)], [window], id=f"reel{r}"))
        # The last reel stops about 2.6 s in, before the continue button comes at 3 s.
        slots.append({"domain": f"#reel{r}", "spinTime": 0.8 + 0.15 * r})
    generator = {
        "slots": slots,
        "slotMoveStep": STEP,
        # Grows by half a step before the spin (the strip dips half a card), which then ends half a step
        # further: back at -STEP, card 1 in the middle.
        "slotMaxY": -2 * STEP,
        "simpleOffers": singles(),
        "megaPackOffers": packs(),
        "skillUpgradeOffers": [f"data/shop/upgrade_{s}" for s in SKILLS],
        "zapUnlock": "data/shop/unlock_zap",
        "hexUnlock": "data/shop/unlock_hex",
        "totemUnlock": "data/shop/unlock_totem",
        "boostUnlock": "data/shop/unlock_boost",
        "freezeUnlock": "data/shop/unlock_freeze",
        "weaponUnlockOffer": "data/shop/weapon_unlock",
        "weaponUpgradeOffer": "data/shop/weapon_upgrade",
        "slotsFinalSpinTime": 0.3,
        "slotsSpinSwitchMicroDelay": 0.15,
        "cards": [f"#R{r}Card1" for r in range(reels)],
    }
    start = [0, -1900, 0]
    end = [0, 0, 0]
    shop = {
        "postDelay": 0.25,
        "slotsGenerator": "#panel",
        "background": "#background",
        "shopDomain": "#panel",
        "continueButton": "#continue",
        "domainStartPos": start,
        "domainEndPos": end,
        "skillsForCheck": [f"{s}_count" for s in SKILLS],
    }
    panel = node("Panel", [rect(size=PANEL, pos=tuple(start[:2])), image("ui_shop_panel", [0.15, 0.12, 0.3, 0.96]),
                           {"type": "SlotsGenerator", "fields": generator}], [
        node("Title", [rect(size=(900, 90), anchor=(0.5, 1), pos=(0, -60)), text("LUCKY SHOP", 72, GOLD)]),
        node("Reels", [rect(size=(PANEL[0], 3 * STEP), pos=(0, -20))], reel_nodes),
    ], id="panel")
    cont = node("ContinueButton", [rect(size=(420, 120), anchor=(0.5, 0), pos=(0, 150)),
                                   image("ui_continue_button", [0.3, 0.55, 0.95, 1], raycast=True),
                                   {"type": "Button", "fields": {"onClick": [
                                       {"target": "#shop", "component": "MiniShop", "method": "Hide"}]}}], [
        node("Caption", [stretch(), text("CONTINUE", 56, WHITE)]),
    ], id="continue", scale=0)
    return node("MiniShop", [stretch(), {"type": "MiniShop", "fields": shop}], [
        node("Background", [stretch(), image("", [0, 0, 0, 0], raycast=True)], id="background"),
        panel,
        cont,
    ], id="shop")


def mini_shop_instance(reels):
    """The shop window for a level canvas: six reels on the new canvases, three on the old."""
    return {"template": "templates/ui/mini_shop" if reels == 6 else "templates/ui/mini_shop_old",
            "name": "MiniShop", "id": "miniShop"}


def files():
    out = {DATA / f"{name}.json": data for name, data in offers().items()}
    out[TEMPLATES / "offer_card.json"] = offer_card()
    out[TEMPLATES / "mini_shop.json"] = mini_shop(6)
    out[TEMPLATES / "mini_shop_old.json"] = mini_shop(3)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    differ = []
    DATA.mkdir(parents=True, exist_ok=True)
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
