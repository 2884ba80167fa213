#include "game/startup/TemplatePreloader.h"

#include "engine/Context.h"
#include "game/facades/ZorvikBridge.h"

namespace Base {

namespace {
template <typename T> Engine::WaitUntil Done(const Engine::AssetHandle<T>& handle) {
    return Engine::WaitUntil{[handle] { return handle.IsDone(); }};
}
} // namespace

Engine::Task TemplatePreloader::PreloadAll() {
    Engine::AssetLoader& assets = Ctx().assets;
    _canvasHandle = assets.LoadTemplate(ZorvikBridge::ZorvikBridge::ExtendedEdition() ? usualCanvas : usualCanvas_old);
    co_await Done(_canvasHandle);
    _chestBaseHandle = assets.LoadTemplate(chestBase);
    co_await Done(_chestBaseHandle);
    _chestGoldenHandle = assets.LoadTemplate(chestGolden);
    co_await Done(_chestGoldenHandle);
    _chestSilverHandle = assets.LoadTemplate(chestSilver);
    co_await Done(_chestSilverHandle);
    _chestWoodenHandle = assets.LoadTemplate(chestWooden);
    co_await Done(_chestWoodenHandle);
    _chestWoodenCapMat = assets.LoadMaterial(chestWoodenCapMat);
    co_await Done(_chestWoodenCapMat);
    _chestWoodenBottomMat = assets.LoadMaterial(chestWoodenBottomMat);
    co_await Done(_chestWoodenBottomMat);
    _chestSilverCapMat = assets.LoadMaterial(chestSilverCapMat);
    co_await Done(_chestSilverCapMat);
    _chestSilverBottomMat = assets.LoadMaterial(chestSilverBottomMat);
    co_await Done(_chestSilverBottomMat);
}

bool TemplatePreloader::IsReady() const {
    auto ok = [](const auto& h) { return h.IsValid() && h.IsDone(); };
    return ok(_canvasHandle) && ok(_chestBaseHandle) && ok(_chestGoldenHandle) && ok(_chestSilverHandle) &&
           ok(_chestWoodenHandle) && ok(_chestSilverCapMat) && ok(_chestWoodenCapMat) && ok(_chestSilverBottomMat) &&
           ok(_chestWoodenBottomMat);
}

} // namespace Base
