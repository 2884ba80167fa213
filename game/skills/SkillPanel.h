#pragma once

#include "engine/content/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Skills {

class SkillButton;

// The skills bar of a level: one button per skill, in bar order (the order decides which skill is
// selected automatically). Every frame a tap on the ground fires the selected skill: a tap over the
// interface belongs to the interface; otherwise a ray from the main camera through the pointer meets
// the selected button's surface layers, and that point (moved to the nearest navigation-mesh point
// within 100 units for buttons that ask for it) is the target. Shown from the fifth level on when
// the crowd starts; slid away on a win or a loss.
class SkillPanel : public Engine::Component {
public:
    static inline Engine::Handle<SkillPanel> Instance;

    static constexpr float SlideSeconds = 0.25f;
    static constexpr float ReSelectSeconds = 1.0f;
    static constexpr float NavMeshSearchDistance = 100.0f;
    // Level indexes above this one show the bar when the crowd starts (index 4 is the fifth level).
    static constexpr int ShownAboveLevelIndex = 3;

    Engine::Handle<Engine::RectTransform> skillPanelDomain;
    Engine::Vector2 domainVisiblePosition;
    Engine::Vector2 domainHidedPosition;
    std::vector<Engine::Handle<SkillButton>> buttons;
    Engine::Handle<SkillButton> selectedButton;
    Engine::Handle<Engine::GraphicRaycaster> raycaster;
    bool active = true;

    void Show();
    void Hide();
    void ResetButtons();
    void ReSelect();
    void SelectNextSkill();
    void UnselectAll(const SkillButton* except);
    void DisableAll(const SkillButton* except);
    void EnableAll();
    const std::vector<Engine::Handle<SkillButton>>& GetSkills() const { return buttons; }
    SkillButton* GetSkillByName(std::string_view name) const;
    // The ground point a tap at `screenPoint` aims at for `button`, or nothing when the tap is over
    // the interface or meets no surface.
    std::optional<Engine::Vector3> Aim(Engine::Vector2 screenPoint, const SkillButton& button);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Fields(Engine::FieldTable<SkillPanel>& t);

private:
    bool OverInterface(Engine::Vector2 screenPoint);
    void SlideTo(Engine::Vector2 position);

    std::vector<Engine::RaycastResult> _uiHits;
};

} // namespace Skills
