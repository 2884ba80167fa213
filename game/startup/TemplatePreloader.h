#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/content/AssetRef.h"
#include "engine/content/FieldTable.h"
#include "engine/content/MaterialAsset.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"

namespace Base {

// Loads, once at start-up, the interface canvas template that every level scene copies and the
// chest templates and materials. The handles are kept for the life of the application.
class TemplatePreloader : public Engine::Component {
public:
    using TemplateRef = Engine::AssetRef<Engine::ObjectTemplate>;
    using MaterialRef = Engine::AssetRef<Engine::MaterialAsset>;

    // Alternative to usualCanvas_old: a single run of PreloadAll loads just one of the two, and
    // both end up behind the same accessor.
    TemplateRef usualCanvas;
    TemplateRef ipadCanvas; // carried, never loaded
    TemplateRef usualCanvas_old;
    TemplateRef ipadCanvas_old; // carried, never loaded
    TemplateRef chestBase;
    TemplateRef chestGolden;
    TemplateRef chestSilver;
    TemplateRef chestWooden;
    // Only the wooden and silver chests have separate cap and bottom materials here; the base and
    // golden chests have templates alone.
    MaterialRef chestWoodenCapMat;
    MaterialRef chestWoodenBottomMat;
    MaterialRef chestSilverCapMat;
    MaterialRef chestSilverBottomMat;

    // Loads the canvas (usualCanvas with the remote flag ExtendedEdition on, else usualCanvas_old),
    // the four chest templates, then the four materials, each awaited before the next.
    Engine::Task PreloadAll();

    // Returns whichever canvas was chosen, so callers need not repeat the flag check. The pointer
    // is to const: the template is shared and cannot be changed through it.
    std::shared_ptr<const Engine::ObjectTemplate> CanvasTemplate() const { return _canvasHandle.Result(); }
    std::shared_ptr<const Engine::ObjectTemplate> ChestBaseTemplate() const {
        return _chestBaseHandle.Result();
    }
    std::shared_ptr<const Engine::ObjectTemplate> ChestGoldenTemplate() const {
        return _chestGoldenHandle.Result();
    }
    std::shared_ptr<const Engine::ObjectTemplate> ChestSilverTemplate() const {
        return _chestSilverHandle.Result();
    }
    std::shared_ptr<const Engine::ObjectTemplate> ChestWoodenTemplate() const {
        return _chestWoodenHandle.Result();
    }
    // Unlike the templates, the materials are handed out as non-const, so a change made through
    // this pointer is seen by every holder of the same object.
    std::shared_ptr<Engine::MaterialAsset> ChestWoodenCapMaterial() const {
        return _chestWoodenCapMat.Result();
    }
    std::shared_ptr<Engine::MaterialAsset> ChestWoodenBottomMaterial() const {
        return _chestWoodenBottomMat.Result();
    }
    std::shared_ptr<Engine::MaterialAsset> ChestSilverCapMaterial() const {
        return _chestSilverCapMat.Result();
    }
    std::shared_ptr<Engine::MaterialAsset> ChestSilverBottomMaterial() const {
        return _chestSilverBottomMat.Result();
    }
    // All nine handles valid and loaded (a failed load is done but not ready).
    bool IsReady() const;

    // Registers the references only. The handles are runtime state that PreloadAll creates, so
    // they stay out of the table; a new reference needs an entry here as well as a pair in
    // PreloadAll.
    static void Fields(Engine::FieldTable<TemplatePreloader>& t) {
        t.Field("usualCanvas", &TemplatePreloader::usualCanvas)
            .Field("ipadCanvas", &TemplatePreloader::ipadCanvas)
            .Field("usualCanvas_old", &TemplatePreloader::usualCanvas_old)
            .Field("ipadCanvas_old", &TemplatePreloader::ipadCanvas_old)
            .Field("chestBase", &TemplatePreloader::chestBase)
            .Field("chestGolden", &TemplatePreloader::chestGolden)
            .Field("chestSilver", &TemplatePreloader::chestSilver)
            .Field("chestWooden", &TemplatePreloader::chestWooden)
            .Field("chestWoodenCapMat", &TemplatePreloader::chestWoodenCapMat)
            .Field("chestWoodenBottomMat", &TemplatePreloader::chestWoodenBottomMat)
            .Field("chestSilverCapMat", &TemplatePreloader::chestSilverCapMat)
            .Field("chestSilverBottomMat", &TemplatePreloader::chestSilverBottomMat);
    }

private:
    // Each handle is assigned when its load starts, not when it ends, so a valid handle may still
    // be in progress. That is why IsReady asks for both conditions.
    Engine::AssetHandle<Engine::ObjectTemplate> _canvasHandle;
    Engine::AssetHandle<Engine::ObjectTemplate> _chestBaseHandle;
    Engine::AssetHandle<Engine::ObjectTemplate> _chestGoldenHandle;
    Engine::AssetHandle<Engine::ObjectTemplate> _chestSilverHandle;
    Engine::AssetHandle<Engine::ObjectTemplate> _chestWoodenHandle;
    // These are declared in a different order from the one PreloadAll loads them in, which has no
    // effect: each pair there names its member, and IsReady tests them all.
    Engine::AssetHandle<Engine::MaterialAsset> _chestSilverCapMat;
    Engine::AssetHandle<Engine::MaterialAsset> _chestWoodenCapMat;
    Engine::AssetHandle<Engine::MaterialAsset> _chestSilverBottomMat;
    Engine::AssetHandle<Engine::MaterialAsset> _chestWoodenBottomMat;
};

} // namespace Base
