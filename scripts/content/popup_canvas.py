#!/usr/bin/env python3
"""The rewarded popups and the main menu of the level interface.

level_canvas.py puts these nodes at the top of every level canvas variant (so they draw and take
taps above the HUD, its dimming background and the victory panel) and the popup references into the
HUD's controller: the donation, the super discount, the offer of a special level, the new-skill popup, the
third-stand popup, the not-enough-money window, and the main menu with its level indicator, biome
pictures, perk buttons, both sound switches and its own not-enough-money popup. Every popup starts
scaled to 0 and pops in when shown; each has its rewarded button (the first one below it, found by
the popup) and a plain button that closes it.

  scripts/content/popup_canvas.py           write the level canvases (as level_canvas.py does)
  scripts/content/popup_canvas.py --check   write nothing; exit 1 if a canvas differs or a popup
                                            lacks a part the game looks for
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

SKILLS = ["meteor", "zap", "freeze", "boost", "hex", "totem"]
SKILL_USES = 3  # uses a level's skill grant adds
SPECIAL_LEVELS = 2  # previews of the catalogues' special levels
BIOMES = ["Abstract", "Robots", "Water", "Forest", "Kitchen", "DarkForest", "Honey", "Ducks", "Prison",
          "Middleage", "City", "Sport", "Candyland", "Eggs"]
MENU_COLUMNS = 10
PERKS = [("perk_money", "MORE COINS", 200), ("perk_lives", "MORE LIVES", 300)]
PERK_STARS = 3

PANEL = (900, 1100)
POPUP_DARK = [0.12, 0.13, 0.24, 0.97]


def lc():
    import level_canvas
    return level_canvas


def close_button(target_id, component, caption="NO, THANKS", y=-440, method="Hide"):
    c = lc()
    return c.caption_button("Close", None, caption, "ui_close_button", [0.55, 0.58, 0.66, 1], (520, 120), y,
                            listeners=[{"target": f"#{target_id}", "component": component, "method": method}],
                            scale=1, caption_size=48)


def popup_rewarded(id, caption, placement, y=-260):
    node = lc().rewarded_button("Rewarded", id, caption, placement, (700, 170), y)
    node["scale"] = [1, 1, 1]
    return node


def popup(name, id, component, fields, children, active=True, scale=0, panel=POPUP_DARK, raycast=True):
    c = lc()
    return c.node(name, [c.rect(size=PANEL), c.image(f"ui_{id}_panel", panel, raycast=raycast),
                         {"type": component, "fields": fields}], children, id=id, active=active, scale=scale)


def title(value, y=420):
    c = lc()
    return c.label("Title", value, 72, c.rect(size=(860, 110), pos=(0, y)), color=c.GOLD)


def donate():
    c = lc()
    return popup("WindowDonate", "donate", "WindowDonate",
                 {"uiController": "#canvas", "text": "#donateValue", "postDelay": 0.25}, [
                     title("A GIFT FOR YOU"),
                     c.node("Art", [c.rect(size=(420, 420), pos=(0, 140)), c.image("ui_donate_art")]),
                     c.label("Value", "+0", 96, c.rect(size=(700, 120), pos=(0, -70)), color=c.GOLD,
                             id="donateValue"),
                     popup_rewarded("donateAd", "GET IT", "ad_rewarded_Molba"),
                     close_button("donate", "WindowDonate"),
                 ])


def super_discount():
    c = lc()
    stars = [c.node(f"Star{i}", [c.rect(size=(80, 80)), c.image("ui_star_full")], id=f"discountStar{i}", active=False)
             for i in range(4)]
    return popup("SuperDiscountWindow", "discount", "SuperDiscountWindow", {
        "priceLabel": "#discountPrice", "weaponName": "#discountName", "weaponIcon": "#discountIcon",
        "stars": [f"#discountStar{i}" for i in range(4)], "postDelay": 0.25}, [
        title("SUPER DISCOUNT"),
        c.label("Name", "", 56, c.rect(size=(800, 80), pos=(0, 320)), id="discountName"),
        c.node("Icon", [c.rect(size=(380, 380), pos=(0, 100)), c.image("")], id="discountIcon"),
        c.node("Stars", [c.rect(size=(400, 90), pos=(0, -110)),
                         {"type": "HorizontalLayoutGroup", "fields": {"spacing": 10}}], stars),
        c.node("Price", [c.rect(size=(600, 70), pos=(0, -175))], [
            c.label("Old", "", 52, c.stretch(), color=[0.8, 0.8, 0.85, 1], id="discountPrice")]),
        popup_rewarded("discountAd", "MAX IT OUT", "ad_rewarded_discount", y=-290),
        close_button("discount", "SuperDiscountWindow"),
    ])


def special_offer():
    c = lc()
    return popup("SpecialLevelOffer", "specialOffer", "SpecialLevelOffer", {
        "locationPreview": "#specialPreview",
        "locationSprites": [f"ui_special_level_{i}" for i in range(SPECIAL_LEVELS)], "postDelay": 0.25}, [
        title("BONUS LEVEL"),
        c.node("Preview", [c.rect(size=(700, 420), pos=(0, 130)), c.image("")], id="specialPreview"),
        c.node("Decor", [c.rect(size=(800, 120), pos=(0, -100)),
                         {"type": "SpecialPopupAdditionalAnimator",
                          "fields": {"images": ["#specialCoin0", "#specialCoin1", "#specialCoin2"]}}],
               [c.node(f"Coin{i}", [c.rect(size=(100, 100), pos=(-250 + 250 * i, 0)), c.image("ui_coin")],
                       id=f"specialCoin{i}") for i in range(3)]),
        popup_rewarded("specialAd", "PLAY +1000", "ad_rewarded_specialOffer"),
        close_button("specialOffer", "SpecialLevelOffer"),
    ])


def new_skill():
    c = lc()
    return popup("NewSkillPopupWindow", "newSkill", "NewSkillPopupWindow", {
        "background": "#newSkillBg", "popup": "#newSkillPicture", "claimBtn": "#newSkillClaim",
        "adClaimButton": "#newSkillAdClaim", "claimBtnText": "#newSkillClaimText",
        "continueButton": "#newSkillContinue",
        "skills": {"keys": SKILLS, "values": [f"ui_new_skill_{s}" for s in SKILLS]},
        "keysAndValues": {"keys": SKILLS, "values": [SKILL_USES] * len(SKILLS)}, "postDelay": 0.25}, [
        c.node("Background", [c.stretch(), c.image("", [0, 0, 0, 0])], id="newSkillBg"),
        title("NEW SKILL!"),
        c.node("Picture", [c.rect(size=(520, 520), pos=(0, 110)), c.image("", [1, 1, 1, 0])], id="newSkillPicture"),
        c.node("Claim", [c.rect(size=(600, 150), pos=(0, -250)), c.image("ui_claim_button", [0.36, 0.8, 0.34, 0],
                                                                          raycast=True),
                         c.button("#newSkill", "NewSkillPopupWindow", "Hide")],
               [c.label("Caption", "CLAIM", 60, c.stretch(), id="newSkillClaimText")], id="newSkillClaim",
               active=False),
        c.node("AdClaim", [c.rect(size=(600, 120), pos=(0, -420)), c.image("ui_rewarded_button", raycast=True),
                           c.button("#newSkill", "NewSkillPopupWindow", "RewardedHide")],
               [c.label("Caption", "CLAIM WITH AD", 44, c.stretch(), id="newSkillContinue")], id="newSkillAdClaim"),
    ], active=False, scale=1, panel=[0, 0, 0, 0], raycast=False)


def third_stand():
    c = lc()
    return popup("ThirdWeaponPlacePopup", "thirdStand", "ThirdWeaponPlacePopup", {
        "bg": "#thirdStandBg", "popup": "#thirdStandArt", "claimBtn": "#thirdStandClaim",
        "continueBtn": "#thirdStandContinue", "postDelay": 0.25}, [
        c.node("Background", [c.stretch(), c.image("", [0, 0, 0, 0])], id="thirdStandBg"),
        title("A THIRD STAND!"),
        c.node("Art", [c.rect(size=(600, 500), pos=(0, 110)), c.image("ui_third_stand_art", [1, 1, 1, 0])],
               id="thirdStandArt"),
        c.node("Claim", [c.rect(size=(700, 170), pos=(0, -260)), c.image("", [1, 1, 1, 0])],
               [popup_rewarded("thirdStandAd", "WATCH", "ad_rewarded_standOffer", y=0)], id="thirdStandClaim",
               active=False),
        c.node("Close", [c.rect(size=(520, 120), pos=(0, -440)), c.image("ui_close_button", raycast=True),
                         c.button("#thirdStand", "ThirdWeaponPlacePopup", "Hide")],
               [c.label("Caption", "CONTINUE", 48, c.stretch(), color=[1, 1, 1, 0], id="thirdStandContinue")]),
    ])


def not_enough_money():
    c = lc()
    return c.node("WindowOnNotEnoughtMoney", [
        c.rect(size=(900, 900)), c.image("ui_not_enough_money_panel", POPUP_DARK, raycast=True),
        {"type": "WindowOnNotEnoughtMoney", "fields": {"uiController": "#canvas", "rewardedButton": "#moneyAd"}}], [
        title("NOT ENOUGH COINS", y=330),
        c.label("Text", "WATCH AN AD TO UPGRADE FOR FREE", 44, c.rect(size=(820, 160), pos=(0, 120))),
        popup_rewarded("moneyAd", "UPGRADE", "ad_rewarded_NotEnoughMoney", y=-120),
        close_button("notEnoughMoney", "WindowOnNotEnoughtMoney", y=-320),
    ], id="notEnoughMoney", scale=0)


def perk_button(index, key, caption, step):
    c = lc()
    pid = f"perk{index}"
    stars = [c.node(f"Star{i}", [c.rect(size=(60, 60), pos=(-70 + 70 * i, 60)), c.image("ui_star_full")],
                    id=f"{pid}Star{i}", active=False) for i in range(PERK_STARS)]
    return c.node(f"Perk{index}", [
        c.rect(size=(440, 260), pos=(-240 + 480 * index, -120)), c.image("ui_perk_button", [0.2, 0.24, 0.42, 1],
                                                                          raycast=True),
        {"type": "Button", "fields": {"onClick": [
            {"target": f"#{pid}", "component": "PerkButtonController", "method": "OnClick"}]}},
        {"type": "PerkButtonController", "fields": {
            "stars": [f"#{pid}Star{i}" for i in range(PERK_STARS)], "moneyIcon": f"#{pid}Coin",
            "buttonText": f"#{pid}Price", "maxLevelText": f"#{pid}Max", "button": f"#{pid}",
            "perkKey": key, "costStep": step, "notEnoughMoneyPopup": "#menuNotEnoughMoney"}}], [
        c.label("Caption", caption, 40, c.rect(size=(420, 60), pos=(0, 100))),
        *stars,
        c.node("Coin", [c.rect(size=(56, 56), pos=(-90, -60)), c.image("ui_coin")], id=f"{pid}Coin"),
        c.label("Price", "0", 48, c.rect(size=(200, 70), pos=(30, -60)), id=f"{pid}Price"),
        c.node("Max", [c.rect(size=(400, 70), pos=(0, -60)), c.text("MAX", 48, c.GOLD)], id=f"{pid}Max",
               active=False),
    ], id=pid)


def main_menu():
    c = lc()
    columns = [c.node(f"Column{i}", [c.rect(size=(56, 56), pos=(-270 + 60 * i, 0)),
                                     c.image("ui_level_column", [0.5, 0.52, 0.6, 1])],
                      [c.node("Marker", [c.rect(size=(40, 40), pos=(0, 50)), c.image("ui_level_marker")],
                              active=False)], id=f"menuColumn{i}") for i in range(MENU_COLUMNS)]
    menu_popup = c.node("MenuNotEnoughMoney", [
        c.rect(size=(860, 700), pos=(0, 300)), c.image("ui_not_enough_money_panel", POPUP_DARK, raycast=True),
        {"type": "MenuNotEnoughMoney", "fields": {"button": "#menuMoneyAd", "menuFaded": "#menuFaded"}}], [
        title("NOT ENOUGH COINS", y=250),
        popup_rewarded("menuMoneyAd", "GET IT FREE", "ad_rewarded_NotEnoughMoney", y=0),
        close_button("menuNotEnoughMoney", "MenuNotEnoughMoney", y=-220),
    ], id="menuNotEnoughMoney", scale=0)
    return c.node("MainMenu", [c.stretch(), {"type": "MainMenuWindow", "fields": {
        "domain": "#menuPanel", "clickLayer": "#menuTap", "tapToPlay": "#tapToPlay", "postDelay": 0.1}}], [
        c.node("TapLayer", [c.stretch(), c.image("", [0, 0, 0, 0], raycast=True),
                            c.button("#mainMenu", "MainMenuWindow", "Hide")], id="menuTap", active=False),
        c.node("Panel", [c.rect(size=(1040, 900), anchor=(0.5, 1)), c.image("ui_menu_panel", POPUP_DARK)], [
            c.label("TapToPlay", "TAP TO PLAY", 80, c.rect(size=(900, 120), pos=(0, 330)), id="tapToPlay"),
            c.node("LevelIndicator", [c.rect(size=(1000, 160), pos=(0, 150)), {
                "type": "MenuLevelIndicator", "fields": {
                    "leftImage": "#menuBiomLeft", "rightImage": "#menuBiomRight",
                    "columns": [f"#menuColumn{i}" for i in range(MENU_COLUMNS)],
                    "biomImages": [f"ui_biom_{b}" for b in BIOMES],
                    "completedColor": [0.36, 0.8, 0.34, 1], "bossColor": [0.95, 0.3, 0.25, 1],
                    "otherColor": [0.5, 0.52, 0.6, 1]}}], [
                c.node("BiomLeft", [c.rect(size=(130, 130), pos=(-420, 0)), c.image("")], id="menuBiomLeft"),
                *columns,
                c.node("BiomRight", [c.rect(size=(130, 130), pos=(420, 0)), c.image("")], id="menuBiomRight"),
            ]),
            *[perk_button(i, key, caption, step) for i, (key, caption, step) in enumerate(PERKS)],
            c.node("Mute", [c.rect(size=(130, 130), pos=(-400, -340)), c.image("ui_sound_button", raycast=True),
                            c.button("#menuMute", "MuteControl", "Click"),
                            {"type": "MuteControl", "fields": {"muteIcon": "#menuMuteOn", "unmuteIcon": "#menuMuteOff"}}],
                   [c.node("On", [c.stretch(), c.image("ui_sound_off")], id="menuMuteOn", active=False),
                    c.node("Off", [c.stretch(), c.image("ui_sound_on")], id="menuMuteOff")], id="menuMute"),
            c.node("AudioMute", [c.rect(size=(130, 130), pos=(400, -340)), c.image("ui_music_button", raycast=True),
                                 c.button("#menuAudio", "AudioMute", "Switch"),
                                 {"type": "AudioMute", "fields": {"iconMuted": "#menuAudioOn",
                                                                  "iconUnmuted": "#menuAudioOff"}}],
                   [c.node("On", [c.stretch(), c.image("ui_music_off")], id="menuAudioOn", active=False),
                    c.node("Off", [c.stretch(), c.image("ui_music_on")], id="menuAudioOff")], id="menuAudio"),
        ], id="menuPanel"),
        c.node("Faded", [c.stretch(), c.image("", [0, 0, 0, 0])], id="menuFaded"),
        menu_popup,
    ], id="mainMenu")


def nodes():
    """The popups and the menu, in drawing order (the last draws on top)."""
    c = lc()
    return [c.node("Popups", [c.rect(size=(1080, 1920)), {"type": "ScaleToFit"}], [
        main_menu(), donate(), super_discount(), special_offer(), new_skill(), third_stand(), not_enough_money(),
    ])]


def controller_fields():
    """The HUD controller's references to the popups before play."""
    return {
        "windowDonate": "#donate",
        "superDiscountWindow": "#discount",
        "specialLevelOffer": "#specialOffer",
        "newSkillPopupWindow": "#newSkill",
        "thirdWeaponPlacePopup": "#thirdStand",
    }


# Every component the game looks for below each popup, by the popup's type.
NEEDS = {
    "WindowDonate": ["RewardedButton"], "SuperDiscountWindow": ["RewardedButton", "HorizontalLayoutGroup"],
    "SpecialLevelOffer": ["RewardedButton", "SpecialPopupAdditionalAnimator"],
    "ThirdWeaponPlacePopup": ["RewardedButton"], "WindowOnNotEnoughtMoney": ["RewardedButton"],
    "MenuNotEnoughMoney": ["RewardedButton"], "MainMenuWindow": ["MenuLevelIndicator", "PerkButtonController",
                                                                "MuteControl", "AudioMute"],
}


def missing_parts():
    problems = []

    def types(n):
        out = {comp["type"] for comp in n.get("components", [])}
        for child in n.get("children", []):
            out |= types(child)
        return out

    def walk(n):
        own = {comp["type"] for comp in n.get("components", [])}
        for kind, needs in NEEDS.items():
            if kind in own:
                below = types(n) - {kind}
                problems.extend(f"{n['name']}: no {need} below it" for need in needs if need not in below)
        for child in n.get("children", []):
            walk(child)

    for n in nodes():
        walk(n)
    return problems


def main():
    c = lc()
    problems = missing_parts()
    for p in problems:
        print(p)
    status = c.main()
    return 1 if problems else status


if __name__ == "__main__":
    sys.exit(main())
