/*
 * Answers integer lookups from one asset shared through a static pointer. Get loads the asset when
 * needed, so callers need no call to EnsureLoaded first.
 */
#include "Game/Flow/Widgets/ResourceTable.h"

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/Resources.h"

namespace Game
{
void ResourceTable::EnsureLoaded()
{
    // A failed load leaves the pointer null, so the next call tries again.
    if (!Vaxo::Ref<ResourceTableAsset> { table })
        table = QuorlEngine::Resources::Load<ResourceTableAsset>(GameText<ResourceTablePathText>());
}

int32_t ResourceTable::Get(int32_t index)
{
    EnsureLoaded();
    return Vaxo::ArrayAt<int32_t>(Vaxo::Ref<ResourceTableAsset> { table }->entries, index);
}

// Only drops the reference held here; the next Get asks the resources for the asset again.
void ResourceTable::Unload() { table = nullptr; }

void RegisterResourceTableClasses(const char* image)
{
    Vaxo::Class<ResourceTableAsset, QuorlEngine::ScriptableObject>(image, "Game", "ResourceTableAsset")
        .Field<&ResourceTableAsset::entries>("entries");
    Vaxo::Class<ResourceTable, QuorlEngine::MonoBehaviour>(image, "Game", "ResourceTable")
        .StaticField<&ResourceTable::table>("table", kVFieldAttrPrivate)
        VAXO_METHODS(ResourceTable, EnsureLoaded, Get, Unload);
}
}
