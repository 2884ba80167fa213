// Checks event lists: order, removal by id, changes to the list during an invoke, listeners whose
// owner has been destroyed, and an object destroyed inside its own callback.
#include "engine/events/EventList.h"

#include "Scenario.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::EventList;
using Engine::ListenerId;

TEST(EventList, InvokesInOrderWithArgumentsAndRemovesById) {
    EventList<int> list;
    std::vector<int> seen;
    ListenerId a = list.AddListener([&](int v) { seen.push_back(v); });
    list.AddListener([&](int v) { seen.push_back(v * 10); });
    list.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 20}));
    EXPECT_TRUE(list.RemoveListener(a));
    EXPECT_FALSE(list.RemoveListener(a));
    list.Invoke(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
    list.RemoveAllListeners();
    list.Invoke(4);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(list.Empty());
}

TEST(EventList, ChangesDuringInvokeTakeEffectSafely) {
    EventList<> list;
    std::vector<int> seen;
    ListenerId second;
    list.AddListener([&] {
        seen.push_back(1);
        list.RemoveListener(second);                  // removed before its turn: not called
        list.AddListener([&] { seen.push_back(3); }); // added: first called next time
        for (int i = 0; i < 100; ++i)
            list.AddListener([] {}); // growth must not move the running callback
    });
    second = list.AddListener([&] { seen.push_back(2); });
    list.Invoke();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    seen.clear();
    list.Invoke();
    EXPECT_EQ(seen.front(), 1);
    EXPECT_EQ(seen[1], 3);
}

TEST(EventList, ListenerRemovingItselfAndNestedInvoke) {
    EventList<> list;
    int calls = 0;
    ListenerId self;
    self = list.AddListener([&] {
        ++calls;
        list.RemoveListener(self);
        list.Invoke(); // re-entrant: must not call this listener again
    });
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(EventList, SkipsListenersWhoseOwnerIsDestroyed) {
    Testing::Scenario s;
    struct Listener : Engine::Component {};
    auto* owner = s.Create("owner")->AddComponent<Listener>();
    EventList<> list;
    int calls = 0;
    list.AddListener(owner, [&] { ++calls; });
    list.Invoke();
    s.Ctx().Destroy(&owner->GetGameObject());
    list.Invoke(); // marked for destruction: skipped already
    s.Step();
    list.Invoke(); // freed
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list.Count(), 0u);
}

TEST(EventList, ObjectDestroyedInsideItsOwnCallbackIsSafe) {
    Testing::Scenario s;
    struct Button : Engine::Component {
        EventList<> onClick;
        int clicks = 0;
    };
    auto* button = s.Create("button")->AddComponent<Button>();
    Engine::Handle<Button> h(button);
    button->onClick.AddListener(button, [&] {
        h->clicks++;
        s.Ctx().Destroy(&h->GetGameObject());
    });
    button->onClick.AddListener(button, [&] { h->clicks += 10; }); // owner now destroyed: skipped
    button->onClick.Invoke();
    EXPECT_EQ(button->clicks, 1);
    s.Step();
    EXPECT_FALSE(h);
}

} // namespace
