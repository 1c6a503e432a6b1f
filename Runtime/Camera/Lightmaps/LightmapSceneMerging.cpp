// Lightmaps across scenes: every scene numbers its lightmaps and GI atlases from 0, so while
// several scenes are loaded the active lightmap settings hold the lists of all of them, and the
// renderers' indices are re-based whenever a scene's part is appended or cut out.
#include "Runtime/Camera/Lightmaps/LightmapSettings.h"

#include <algorithm>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/IEnlighten.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"

namespace
{
// Only these two modes lead to a merge in OnSceneLoaded; a load with another mode starts the
// ranges of the active settings afresh.
constexpr int32_t kLoadAdditive = 1;
constexpr int32_t kLoadAdditiveWithoutLoading = 5;
// The slot is counted from the first level manager here, because a scene is asked for its own
// level managers and not for entries of the global table.
constexpr int kLightmapSettingsLevelSlot = LightmapSettings::kManagerTableSlot - ManagerTable::kFirstLevelManagerSlot;

// Raised past the lists already present; an index the raise would carry onto the markers or past
// 16 bits becomes "not lightmapped" instead of wrapping onto another scene's lightmaps.
uint16_t RaisedIndex(uint16_t index, int32_t by)
{
    if (index >= kLightmapIndexNotBaked)
        return index;
    // The sum is formed in 64 bits so that it can be compared with the marker before it is
    // narrowed: index 2 raised by 3 gives 5, while a sum that reaches kLightmapIndexNotBaked gives
    // kLightmapIndexNone.
    const int64_t raised = int64_t(index) + by;
    return raised < kLightmapIndexNotBaked ? static_cast<uint16_t>(raised) : kLightmapIndexNone;
}

// The renderer component the object is; the cast also refuses stand-ins registered under a
// renderer's ClassID that are not this engine's renderers.
Renderer* AsRenderer(Object* object)
{
    return object != nullptr && object->IsDerivedFromClass(kClassIDRenderer) ? dynamic_cast<Renderer*>(object) : nullptr;
}

// The queues hold instance IDs, so each one is looked up in the map, and those that do not lead to
// a renderer are passed over. The visit runs once per entry, which matters to a visit that adds to
// an index.
template<class Visit>
void ForEachLoadedRenderer(const PostLoadQueue& objects, Visit visit)
{
    for (int kind = 0; kind < PostLoadQueue::kKindCount; ++kind)
        for (const PostLoadQueue::Entry& entry : objects.GetQueue(static_cast<PostLoadQueue::Kind>(kind)))
        {
            if (Renderer* renderer = AsRenderer(GetInstanceIDMap().Find(entry.instanceID)))
                visit(*renderer);
        }
}

// Gives null for handle 0, without a scene manager, for an unknown scene and when the slot holds
// an object of another class, so OnActiveSceneChanged gets by with a null check.
LightmapSettings* LightmapSettingsOfScene(int32_t handle)
{
    Scene* scene = handle != 0 && HasSceneManager() ? GetSceneManager().FindSceneByHandle(handle) : nullptr;
    if (scene == nullptr)
        return nullptr;
    Object* manager = PPtrBase::Dereference(scene->GetLevelManagerID(kLightmapSettingsLevelSlot));
    return manager != nullptr && manager->IsDerivedFromClass(LightmapSettings::kClassID) ? static_cast<LightmapSettings*>(manager) : nullptr;
}
}

void LightmapSettings::InitializeClass()
{
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    // The three callbacks are registered and unregistered together, so finding the first is enough
    // to turn a repeated call into a no-op.
    if (callbacks.sceneLoadedAfterAwake.IsRegistered(&OnSceneLoaded))
        return;
    callbacks.sceneLoadedAfterAwake.Register(&OnSceneLoaded);
    callbacks.sceneUnloaded.Register(&OnSceneUnloaded);
    callbacks.activeSceneChanged.Register(&OnActiveSceneChanged);
}

void LightmapSettings::CleanupClass()
{
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    callbacks.sceneLoadedAfterAwake.Unregister(&OnSceneLoaded);
    callbacks.sceneUnloaded.Unregister(&OnSceneUnloaded);
    callbacks.activeSceneChanged.Unregister(&OnActiveSceneChanged);
}

void LightmapSettings::OnSceneLoaded(Scene* scene, PostLoadQueue& objects, int32_t mode)
{
    const int32_t handle = scene != nullptr ? scene->GetHandle() : 0;
    if (mode == kLoadAdditive || mode == kLoadAdditiveWithoutLoading)
        MergeLoadedScene(handle, objects);
    else if (LightmapSettings* active = Get())
        SetSingleSceneRanges(*active, handle);
    // Realtime GI is told last, after the ranges and the mapping of the active settings have been
    // dealt with.
    if (IEnlighten* gi = GetEnlightenRuntimeManager())
        gi->SceneLoaded(handle);
}

// Assigns the whole list to one scene so that RemoveLightmaps can later find it by handle: four
// lightmaps give the range {sceneHandle, 0, 4}. An empty list gets no range.
void LightmapSettings::SetSingleSceneRanges(LightmapSettings& settings, int32_t sceneHandle)
{
    settings.m_EnlightenSceneMapping.ResetSceneRanges(sceneHandle);
    settings.m_LightmapRanges.clear();
    if (!settings.m_Lightmaps.empty())
        settings.m_LightmapRanges.push_back(LightmapRange{sceneHandle, 0, static_cast<int32_t>(settings.m_Lightmaps.size())});
}

LightmapSettings* LightmapSettings::FindInLoadedObjects(const PostLoadQueue& objects)
{
    for (int kind = 0; kind < PostLoadQueue::kKindCount; ++kind)
        for (const PostLoadQueue::Entry& entry : objects.GetQueue(static_cast<PostLoadQueue::Kind>(kind)))
        {
            Object* object = PPtrBase::Dereference(entry.instanceID);
            if (object != nullptr && object->IsDerivedFromClass(kClassID))
                return static_cast<LightmapSettings*>(object);
        }
    return nullptr;
}

// The limit is checked before any index is raised: a scene whose lightmaps are refused has its
// renderers' baked indices set to "not lightmapped", since raised they would address the
// lightmaps of whatever scene is appended next. Realtime indices are raised all the same: the GI
// systems are appended whatever happens to the lightmaps.
void LightmapSettings::MergeLoadedScene(int32_t sceneHandle, const PostLoadQueue& objects)
{
    LightmapSettings* active = Get();
    LightmapSettings* loaded = FindInLoadedObjects(objects);
    // Settings that are already the active ones must not be merged, as their lists would be
    // appended to themselves.
    if (active == nullptr || loaded == nullptr || loaded == active)
        return;
    const bool hasSystems = loaded->m_EnlightenSceneMapping.HasSystems();
    if (loaded->m_Lightmaps.empty() && !hasSystems)
        return;
    if (loaded->GetLightmapsMode() != active->GetLightmapsMode())
        WarningString(FormatString("The loaded level has a different lightmaps mode than the current one. Current: %d. Loaded: %d. Will use: %d.",
                                   active->GetLightmapsMode(), loaded->GetLightmapsMode(), active->GetLightmapsMode()));

    // Both counts are the offsets for the new scene's indices, so they are read before anything is
    // appended. With three lightmaps and two atlases present, a loaded renderer with baked index 1
    // and realtime index 0 ends up with 4 and 2.
    const int32_t lightmapCount = static_cast<int32_t>(active->m_Lightmaps.size());
    const int32_t atlasCount = static_cast<int32_t>(active->m_EnlightenSceneMapping.GetSystemAtlases().size());
    const bool lightmapsFit = loaded->m_Lightmaps.size() + active->m_Lightmaps.size() <= size_t(kMaxLightmaps);
    // With nothing present and a list that fits, every raise would be by 0, so the walk is
    // skipped. A loaded list that exceeds the limit on its own still needs it, to clear the baked
    // indices.
    if (lightmapCount != 0 || atlasCount != 0 || !lightmapsFit)
        ForEachLoadedRenderer(objects, [&](Renderer& renderer) {
            const uint16_t baked = renderer.GetLightmapIndex();
            renderer.SetLightmapIndex(lightmapsFit ? RaisedIndex(baked, lightmapCount) : (baked < kLightmapIndexNotBaked ? kLightmapIndexNone : baked));
            renderer.SetDynamicLightmapIndex(RaisedIndex(renderer.GetDynamicLightmapIndex(), atlasCount));
        });
    // The result can be ignored: this call applies the same limit as lightmapsFit, and on refusal
    // the renderers have already been reset above. It must follow the walk, which relies on the
    // old counts.
    AppendLightmaps(*active, sceneHandle, loaded->m_Lightmaps);
    if (hasSystems)
    {
        // Scene ranges are not among the transferred fields, so a mapping filled by a transfer
        // alone may have none; it then gets one that spans all its systems before it is handed on.
        if (loaded->m_EnlightenSceneMapping.GetSceneRanges().empty())
            loaded->m_EnlightenSceneMapping.ResetSceneRanges(sceneHandle);
        active->m_EnlightenSceneMapping.AppendScene(sceneHandle, loaded->m_EnlightenSceneMapping);
    }
}

// The lightmaps passed in must not be the settings' own list, since a vector cannot insert a range
// of itself. An empty list succeeds without adding a range.
bool LightmapSettings::AppendLightmaps(LightmapSettings& settings, int32_t sceneHandle, const std::vector<LightmapData>& lightmaps)
{
    const size_t count = lightmaps.size();
    if (count == 0)
        return true;
    const size_t present = settings.m_Lightmaps.size();
    if (count + present > size_t(kMaxLightmaps))
    {
        ErrorString(FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. ", static_cast<int>(count), kMaxLightmaps));
        return false;
    }
    settings.m_Lightmaps.insert(settings.m_Lightmaps.end(), lightmaps.begin(), lightmaps.end());
    // The new range starts at the old size, so ranges follow each other in list order, which
    // RemoveLightmaps relies on. Two lightmaps appended to three give {sceneHandle, 3, 2}.
    settings.m_LightmapRanges.push_back(LightmapRange{sceneHandle, static_cast<int32_t>(present), static_cast<int32_t>(count)});
    settings.UpdateLightmapTextureIDs();
    return true;
}

void LightmapSettings::OnSceneUnloaded(int32_t sceneHandle)
{
    LightmapSettings* active = Get();
    if (active == nullptr)
        return;
    // Stays at "nothing" when the scene brought no GI systems, so that the lightmaps can still be
    // cut out and shifted on their own.
    LightmapIndexShift atlasShift;
    const int32_t range = active->m_EnlightenSceneMapping.FindSceneRange(sceneHandle);
    if (range >= 0)
    {
        // The systems are cut from the mapping before realtime GI synchronises with it, so that it
        // meets the state without the scene.
        atlasShift = active->m_EnlightenSceneMapping.RemoveScene(range);
        if (IEnlighten* gi = GetEnlightenRuntimeManager())
            gi->SyncWithSceneMapping("");
    }
    const LightmapIndexShift lightmapShift = RemoveLightmaps(*active, sceneHandle);
    if (!atlasShift.follows && !lightmapShift.follows)
        return;
    // The renderers to correct can belong to any scene still loaded, so all registered objects are
    // walked, once for both shifts. Persistent renderers keep their indices.
    for (const auto& [id, object] : GetInstanceIDMap())
    {
        Renderer* renderer = AsRenderer(object);
        if (renderer == nullptr || renderer->IsPersistent())
            continue;
        renderer->SetLightmapIndex(lightmapShift.Apply(renderer->GetLightmapIndex()));
        renderer->SetDynamicLightmapIndex(atlasShift.Apply(renderer->GetDynamicLightmapIndex()));
    }
}

// The range is clamped to the list, so ranges that no longer match it cut only what exists.
LightmapIndexShift LightmapSettings::RemoveLightmaps(LightmapSettings& settings, int32_t sceneHandle)
{
    // Take ranges A {0, 3}, B {3, 2} and C {5, 4} as first index and count. Removing B erases
    // lightmaps 3 and 4, moves C to first index 3 and returns threshold 5 with shift -2, so a
    // renderer of C with index 6 moves to 4.
    std::vector<LightmapRange>& ranges = settings.m_LightmapRanges;
    auto found = std::find_if(ranges.begin(), ranges.end(), [&](const LightmapRange& range) { return range.sceneHandle == sceneHandle; });
    if (found == ranges.end())
        return LightmapIndexShift::Nothing();
    const size_t size = settings.m_Lightmaps.size();
    // Negative values count as 0 and the count is limited to what lies behind first, so both
    // iterators of the erase stay within the list.
    const size_t first = std::min<size_t>(static_cast<size_t>(std::max(found->firstIndex, 0)), size);
    const size_t count = std::min<size_t>(static_cast<size_t>(std::max(found->count, 0)), size - first);
    settings.m_Lightmaps.erase(settings.m_Lightmaps.begin() + static_cast<std::ptrdiff_t>(first),
                               settings.m_Lightmaps.begin() + static_cast<std::ptrdiff_t>(first + count));
    // Has to be determined before the erase, which invalidates the iterator and returns the one
    // after it.
    const bool wasLast = found + 1 == ranges.end();
    found = ranges.erase(found);
    for (auto later = found; later != ranges.end(); ++later)
        later->firstIndex -= static_cast<int32_t>(count);
    settings.UpdateLightmapTextureIDs();
    if (wasLast)
        return LightmapIndexShift::Nothing();
    // The threshold is in terms of the old numbering, which the renderers still use: it is the
    // former index of the first lightmap behind the cut.
    return LightmapIndexShift{true, static_cast<int32_t>(first + count), -static_cast<int32_t>(count)};
}

// Copies only what merging builds up. The light-probe reference is assigned by the caller, and the
// shared record stays this object's own, so the caller must refresh the texture IDs afterwards.
void LightmapSettings::TakeMergedStateOf(const LightmapSettings& other)
{
    m_Lightmaps = other.m_Lightmaps;
    m_LightmapRanges = other.m_LightmapRanges;
    m_EnlightenSceneMapping = other.m_EnlightenSceneMapping;
}

// The merged state moves into the new active scene's settings; its own lightmaps mode, GI settings
// and CPU share take effect.
void LightmapSettings::OnActiveSceneChanged(int32_t previousScene, int32_t newScene)
{
    LightmapSettings* from = LightmapSettingsOfScene(previousScene);
    LightmapSettings* to = LightmapSettingsOfScene(newScene);
    if (from == nullptr || to == nullptr)
        return;
    to->m_LightProbes = from->m_LightProbes;
    // The same settings can stand on both sides; there is then nothing to take over, but the
    // texture tables are still refreshed.
    if (from != to)
        to->TakeMergedStateOf(*from);
    to->UpdateLightmapTextureIDs();
    // A copy is needed rather than a reference: if both settings are the same object,
    // SetRealtimeGITextures may replace the record holding this list, or would assign the list
    // from its own elements.
    const std::vector<DynamicLightmapTextures> realtime = from->GetSharedData().m_RealtimeGITextureIDs;
    to->SetRealtimeGITextures(realtime.data(), realtime.size());
}
