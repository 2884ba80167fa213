#include "game/common/Helpers.h"

#include <cmath>

namespace Base {

int Helpers::PrettifyNumber(float number) { return static_cast<int>(std::ceil(number / 10.0f)) * 10; }

bool Helpers::IsNumberInPeriod(int start, int period, int number) {
    if (period <= 0) return false;
    return number >= start && (number - start) % period == 0;
}

Engine::Transform* Helpers::FindRecursive(Engine::Transform& transform, std::string_view name) {
    for (Engine::Transform* child : transform.Children()) {
        if (child->GetGameObject().Name() == name) return child;
        if (child->ChildCount() > 0)
            if (Engine::Transform* found = FindRecursive(*child, name)) return found;
    }
    return nullptr;
}

} // namespace Base
