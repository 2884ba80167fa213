/*
 * Starts a tiny game, then builds a mini shop by hand on top of it, so a test can fill the offer
 * pools and drive the shop as a player would. The constructor waits for the level loader before it
 * touches the money or the level, then adds the reels and registers them with the generator. A
 * test next stores the keys its offers need and sets the generator's pools, since Open makes the
 * shop decide and generate from what is there at that moment. After WaitForButtons it can tap a
 * button and read the result through Money, Stored and Outcomes.
 */
#pragma once

// A mini shop built in code on an overlay canvas, over a started tiny game (its level loader holds
// the money and the level index): reels of cards, each card with its layout blocks (Block1, Block2,
// Block3, a weapon and an epic weapon block), a coin button and a rewarded button, and the continue
// button. Offers are made in code with the key they add to.

#include "GameScenario.h"
#include "TinyGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/Money.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/shop/MiniShop.h"
#include "game/ui/shop/MoneyOffer.h"
#include "game/ui/shop/OfferCard.h"
#include "game/ui/shop/PackOffer.h"
#include "game/ui/shop/SimpleOffer.h"
#include "game/ui/shop/SkillUnlockOffer.h"
#include "game/ui/shop/SlotsGenerator.h"
#include "tests/engine/ui/UiScene.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ShopTest {

using UI::MiniShop::MiniShop;
using UI::MiniShop::MoneyOffer;
using UI::MiniShop::OfferCard;
using UI::MiniShop::PackOffer;
using UI::MiniShop::PaymentPath;
using UI::MiniShop::SimpleOffer;
using UI::MiniShop::SkillUnlockOffer;
using UI::MiniShop::SlotsGenerator;

// Distance between neighbouring cards on a strip. Cards are 380 high, so 420 leaves a gap of 40,
// and a centred card has its neighbours outside the 380-high window.
constexpr float Step = 420.0f;
constexpr int CardsPerReel = 3;

inline Platform::ZorvikSdkSettings Sdk(bool extended = false) {
    Platform::ZorvikSdkSettings s = Testing::GameScenario::ImmediateSdk();
    s.remoteConfig.ExtendedEdition = extended ? 1 : 0;
    return s;
}

template <typename T = SimpleOffer>
std::shared_ptr<T> MakeOffer(const std::string& name, const std::string& key, int count, int price) {
    auto o = std::make_shared<T>();
    o->SetName(name);
    o->Name = name;
    o->KeyName = key;
    o->Count = count;
    o->Price = price;
    return o;
}

// The items are shared, not copied, so one item may sit in several packs and a change to it would
// show in all of them.
inline std::shared_ptr<PackOffer> MakePack(const std::string& name,
                                           std::vector<std::shared_ptr<SimpleOffer>> items) {
    auto p = std::make_shared<PackOffer>();
    p->SetName(name);
    p->Name = name;
    p->offers = std::move(items);
    return p;
}

struct Shop {
    Testing::ContentFolder folder;
    Testing::GameScenario s;
    // Refers into s, so it must stay declared after it: members are initialised in declaration
    // order.
    Engine::Context& ctx;
    LevelsData::LevelLoader* loader = nullptr;
    Engine::Canvas* canvas = nullptr;
    MiniShop* shop = nullptr;
    SlotsGenerator* generator = nullptr;
    Engine::GameObject* continueButton = nullptr;
    // Indexed by reel, then by card from the bottom of the strip up; reels[r][1] is the card that
    // sells.
    std::vector<std::vector<OfferCard*>> reels;

    // A started game at `levelIndex` with `money`, and a shop of `reelCount` reels.
    explicit Shop(int levelIndex, int money, int reelCount = 3, bool extended = false, std::uint64_t seed = 5)
        : s(seed, Sdk(extended)), ctx(s.Ctx()) {
        Testing::WriteTinyGame(folder, 40, 2);
        Base::RegisterGameTypes(ctx.types);
        EXPECT_EQ(ctx.content.Open(folder.Path()), "");
        // The stored number is one below the index the loader reports: levelIndex 7 is stored as
        // 6, and the check further down confirms that Level() gives 7.
        ctx.store->SetInt("GameLevel", levelIndex - 1);
        ctx.assets.LoadScene(Engine::AssetRef<Engine::SceneAsset>("scenes/start"));
        // The loader appears while the start scene runs, so its pointer is tested first; its own
        // scene must also be done before the money and the level are used.
        EXPECT_TRUE(s.UpdateUntil(600, [&] {
            return LevelsData::LevelLoader::Loader && LevelsData::LevelLoader::Loader->SceneHandle().IsDone();
        }));
        loader = LevelsData::LevelLoader::Loader.Get();
        loader->Money().SetMoneyDirty(money);
        EXPECT_EQ(loader->Level(), levelIndex);

        canvas = Testing::MakeCanvas(s, "ShopCanvas");
        Engine::RectTransform* root = Testing::MakeRect(s, *canvas, "MiniShop", {0, 0}, {1080, 1920});
        shop = root->GetGameObject().AddComponent<MiniShop>();
        Engine::RectTransform* panel = Testing::MakeRect(s, *root, "Panel", {0, 0}, {1040, 1460});
        shop->shopDomain = &panel->GetTransform();
        generator = panel->GetGameObject().AddComponent<SlotsGenerator>();
        shop->slotsGenerator = generator;
        generator->slotMoveStep = Step;
        // Each spin raises this by half a step: from -840 the first spin gives -630 and the second
        // -420.
        generator->slotMaxY = -2.0f * Step;
        generator->slotsFinalSpinTime = 0.2f;
        generator->slotsSpinSwitchMicroDelay = 0.1f;
        // Three reels stack at heights 600, 180 and -240 with x at 0. With more than three, odd
        // reels move 250 to the side.
        for (int r = 0; r < reelCount; ++r)
            AddReel(*panel,
                    {r % 2 == 0 || reelCount <= 3 ? 0.0f : 250.0f, 600.0f - Step * static_cast<float>(r)});
        Engine::Image* close = Testing::MakeImage(s, *root, "Continue", {0, -880}, {400, 120});
        close->raycastTarget = true;
        continueButton = &close->GetGameObject();
        continueButton->AddComponent<Engine::Button>()->onClick.AddListener(shop, [this] { shop->Hide(); });
        shop->continueButton = &continueButton->GetTransform();
        continueButton->GetTransform().SetLocalScale(Engine::Vector3::Zero());
    }

    // The strip starts one step down, so its cards at 0, 420 and 840 stand at -420, 0 and 420 in
    // the window and card 1 is centred. The reel goes into reels, slots and cards in the same
    // order, so one index means the same reel in all three.
    void AddReel(Engine::RectTransform& panel, Engine::Vector2 at) {
        const int r = static_cast<int>(reels.size());
        Engine::Image* frame = Testing::MakeImage(s, panel, "Reel" + std::to_string(r), at, {480, 400});
        Engine::RectTransform* window = Testing::MakeRect(s, *frame, "Window", {0, 0}, {460, 380});
        Engine::RectTransform* strip = Testing::MakeRect(s, *window, "Strip", {0, -Step}, {460, 380});
        std::vector<OfferCard*> cards;
        for (int c = 0; c < CardsPerReel; ++c)
            cards.push_back(AddCard(*strip, "R" + std::to_string(r) + "C" + std::to_string(c),
                                    Step * static_cast<float>(c)));
        reels.push_back(cards);
        generator->slots.push_back({&frame->GetTransform(), 0.5f});
        generator->cards.emplace_back(cards[1]);
    }

    // Buttons start at scale zero and blocks inactive, so a new card shows nothing to buy until an
    // offer is put on it.
    OfferCard* AddCard(Engine::RectTransform& strip, const std::string& name, float y) {
        Engine::RectTransform* rt = Testing::MakeRect(s, strip, name, {0, y}, {460, 380});
        auto* card = rt->GetGameObject().AddComponent<OfferCard>();
        card->textBg = Testing::MakeImage(s, *rt, "TitleBg", {0, 160}, {460, 60});
        card->text = Testing::MakeRect(s, *rt, "Title", {0, 160}, {460, 60})
                         ->GetGameObject()
                         .AddComponent<Engine::Text>();
        card->equippedImage = Testing::MakeImage(s, *rt, "Stamp", {150, 100}, {100, 100});
        card->equippedImage->color.a = 0.0f;
        // Blocks are found by name: a pack of n items needs "Block" followed by n, so a pack of
        // four has no layout on these cards.
        for (const char* blockName : {"Block1", "Block2", "Block3", "BlockWeapon", "BlockEpicWeapon"}) {
            Engine::RectTransform* domain = Testing::MakeRect(s, *rt, blockName, {0, 0}, {460, 200});
            domain->GetGameObject().SetActive(false);
            UI::MiniShop::CardBlock block;
            block.domain = &domain->GetGameObject();
            // Index 5 is the character after "Block": '2' gives two items, '3' three, and '1', 'W'
            // or 'E' one.
            const int items = blockName[5] == '2' ? 2 : blockName[5] == '3' ? 3 : 1;
            for (int i = 0; i < items; ++i) {
                block.icon.emplace_back(
                    Testing::MakeImage(s, *domain, "Icon" + std::to_string(i), {0, 0}, {80, 80}));
                block.count.emplace_back(
                    Testing::MakeRect(s, *domain, "Count" + std::to_string(i), {0, -60}, {80, 40})
                        ->GetGameObject()
                        .AddComponent<Engine::Text>());
                Engine::GameObject* dot = s.Create("Dot" + std::to_string(i), &domain->GetTransform());
                dot->GetTransform().SetLocalScale(Engine::Vector3::Zero());
                block.dot.emplace_back(dot);
            }
            card->cardBlocks.push_back(block);
        }
        Engine::Image* coin = Testing::MakeImage(s, *rt, "Coin", {0, -140}, {300, 80});
        coin->raycastTarget = true;
        card->coinBuyButton = coin->GetGameObject().AddComponent<Engine::Button>();
        coin->GetTransform().SetLocalScale(Engine::Vector3::Zero());
        card->price = Testing::MakeRect(s, *coin, "Price", {0, 0}, {200, 60})
                          ->GetGameObject()
                          .AddComponent<Engine::Text>();
        Engine::Image* adImage = Testing::MakeImage(s, *rt, "Ad", {0, -140}, {300, 80});
        adImage->raycastTarget = true;
        Engine::GameObject& adGo = adImage->GetGameObject();
        auto* adButton = adGo.AddComponent<Engine::Button>();
        auto* ad = adGo.AddComponent<UI::RewardedButton>();
        ad->button = adButton;
        adButton->onClick.AddListener(ad, [ad] { ad->OnButtonClick(); });
        adGo.GetTransform().SetLocalScale(Engine::Vector3::Zero());
        card->adBuyButton = ad;
        return card;
    }

    // The shop decides (as the HUD's read does), then opens as the queue would open it.
    bool Open() {
        if (!shop->WillBeShown()) return false;
        shop->Show();
        return true;
    }
    // Steps until the reels have stopped and every middle card's button has popped in.
    bool WaitForButtons() {
        // Cards that sell nothing are skipped. A sellable card without a selected button keeps the
        // wait going, and 0.99 accepts a scale that has not landed exactly on 1. The result is
        // false if the limit of 600 runs out first.
        return s.UpdateUntil(600, [&] {
            for (const auto& reel : reels) {
                Engine::GameObject* b = reel[1]->SelectedButton();
                if (reel[1]->Sellable() && (!b || b->GetTransform().LocalScale().x < 0.99f)) return false;
            }
            return true;
        });
    }
    Engine::Vector2 ScreenCentre(Engine::GameObject& go) const {
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre wherever the pivot
        // lies. On an overlay canvas these world positions are screen positions.
        const auto corners = go.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A press and a release at the element's centre on screen, as a finger would.
    void Tap(Engine::GameObject& go) {
        ctx.input.InjectTap(ScreenCentre(go));
        s.Step(2);
    }
    int Money() const { return loader->Money().MoneyAmount(); }
    // -1 marks an absent key, which differs from a stored 0: a skill with 0 uses is unlocked, one
    // without a key is locked.
    int Stored(const std::string& key) const { return ctx.store->GetInt(key, -1); }
    std::vector<std::string> Outcomes() {
        std::vector<std::string> out;
        for (const std::string& line : s.Sdk().AnalyticsLines())
            if (line.find("money_") != std::string::npos) out.push_back(line);
        return out;
    }
};

} // namespace ShopTest
