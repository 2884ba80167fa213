#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

#include <string_view>
#include <vector>

namespace Engine {
class Context;
class GameObject;
class Image;
class Transform;
} // namespace Engine

namespace UI::Tutorials {

// The placing tutorial of the first levels (level index 0 and 2): a pointing hand over a dimmed
// screen shows, step by step, the weapon button to pick and the stand to tap. It runs while the
// "Tutorial" key is absent; only finishing it on level index 2 stores the key, so it runs twice.
//
// Not due → its object is destroyed before its first frame. Due → `Tutorial` (the weapon panel calls
// Show when it has slid in; each weapon selection and each tap on a stand calls Click) → after the
// last step the hand and the dimming fade out and `Tutorial` is cleared.
//
// One canvas serves every level scene, so the points are markers that are placed when their step
// comes: an even step on the next weapon button to pick, an odd step on the next free stand as the
// camera shows it. Two steps are used per stand the level asks to fill (never more than there are
// points), so a one-stand level ends after its first placement.
class TutorialController : public Engine::Component {
public:
    static constexpr std::string_view Key = "Tutorial";
    static constexpr std::string_view CompletedValue = "completed";
    // The level index on which finishing the tutorial stores its key.
    static constexpr int LastLevel = 2;
    static constexpr float BackgroundAlpha = 0.925f;
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float HandFadeSeconds = 0.5f;
    static constexpr float PopDelay = 0.1f;

    // The running placing tutorial, or empty.
    static inline Engine::Handle<TutorialController> Tutorial;

    Engine::Handle<Engine::Image> hand;
    Engine::Handle<Engine::Image> bg;
    // The markers the hand points at, in step order; each one's first child pops up.
    std::vector<Engine::Handle<Engine::Transform>> points;
    int index = -1;
    // Shown from the second step to the third.
    Engine::Handle<Engine::GameObject> block;

    void Show();
    void Click();

    // Stores the key when the tutorial is finished (or its level skipped) on the level index that
    // completes it, with the log line and a save; nothing otherwise or when the key exists.
    static void Complete(Engine::Context& ctx, int levelIndex);

    // The number of steps this level uses (counted before the first frame and again by Show).
    int StepsCount() const { return _steps; }
    bool Finished() const { return _finished; }

    void Start() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<TutorialController>& t);

private:
    void ShowPoint(int i);
    void Finish();
    // Puts marker `i` where its step points: a weapon button for even steps, a stand for odd ones.
    // False when the screen has nothing for the step; a scene without the bar or the stands keeps
    // the marker where it is.
    bool Aim(Engine::Transform& marker, int i) const;
    void KillStepTweens();
    void CountSteps();

    int _steps = 0;
    bool _counted = false;
    bool _finished = false;
    // The tweens of the step on screen, killed when the next step begins so that a late fade of the
    // previous step never lands on the new one.
    std::vector<Engine::Tween> _stepTweens;
};

} // namespace UI::Tutorials
