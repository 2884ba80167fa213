/*
 * Loads a canvas, the chest templates and their materials in sequence and keeps each handle in a
 * member, from which the getters take their results. PreloadAll suspends until each load is done,
 * whether it succeeded or not, and goes on after a failure. Its end alone therefore proves
 * nothing, and IsReady tells whether everything arrived.
 */
#include "game/startup/TemplatePreloader.h"

#include "engine/Context.h"
#include "game/facades/ZorvikBridge.h"

namespace Base {

namespace {
// The condition holds its own copy of the handle, so it does not depend on the caller's reference.
template <typename T> Engine::WaitUntil Done(const Engine::AssetHandle<T>& handle) {
    return Engine::WaitUntil{[handle] { return handle.IsDone(); }};
}
} // namespace

Engine::Task TemplatePreloader::PreloadAll() {
    Engine::AssetLoader& assets = Ctx().assets;
    const TemplateRef& canvas = ZorvikBridge::ZorvikBridge::ExtendedEdition() ? usualCanvas : usualCanvas_old;
    // One after the other, each awaited before the next starts.
    const std::pair<const TemplateRef*, Engine::AssetHandle<Engine::ObjectTemplate>*> templates[] = {
        {&canvas, &_canvasHandle},           {&chestBase, &_chestBaseHandle},
        {&chestGolden, &_chestGoldenHandle}, {&chestSilver, &_chestSilverHandle},
        {&chestWooden, &_chestWoodenHandle},
    };
    // Each pair points at a reference and at the member that receives its handle, so this
    // component must outlive the waits.
    for (auto [ref, handle] : templates) {
        *handle = assets.LoadTemplate(*ref);
        co_await Done(*handle);
    }
    const std::pair<const MaterialRef*, Engine::AssetHandle<Engine::MaterialAsset>*> materials[] = {
        {&chestWoodenCapMat, &_chestWoodenCapMat},
        {&chestWoodenBottomMat, &_chestWoodenBottomMat},
        {&chestSilverCapMat, &_chestSilverCapMat},
        {&chestSilverBottomMat, &_chestSilverBottomMat},
    };
    for (auto [ref, handle] : materials) {
        *handle = assets.LoadMaterial(*ref);
        co_await Done(*handle);
    }
}

bool TemplatePreloader::IsReady() const {
    // A load that failed is done too, but leaves nothing to copy.
    auto ok = [](const auto& h) { return h.IsValid() && h.Status() == Engine::LoadStatus::Succeeded; };
    // Validity is tested first, so a handle not yet assigned gives false without its status being
    // asked.
    return ok(_canvasHandle) && ok(_chestBaseHandle) && ok(_chestGoldenHandle) && ok(_chestSilverHandle) &&
           ok(_chestWoodenHandle) && ok(_chestSilverCapMat) && ok(_chestWoodenCapMat) &&
           ok(_chestSilverBottomMat) && ok(_chestWoodenBottomMat);
}

} // namespace Base
