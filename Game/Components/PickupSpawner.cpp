/*
 * Places pickups at random for as long as its timer runs. Create makes the object, loads the
 * prefabs and scales the spots; after Start, OnTimer places at most one pickup and arms the next
 * round through Schedule. Prefabs and spots are class-wide and must be in place before the first
 * placement, which comes a full interval after the start. StopSpawning halts the timer and clears
 * up what was handed out, and Schedule can start it again.
 */
#include "Game/Components/PickupSpawner.h"

#include <cstdio>
#include <string>

#include "Game/Components/CarryMarker.h"
#include "Game/Components/EnlargeBoost.h"
#include "Game/Components/ShrinkPowerUp.h"
#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Components/Pickup.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Util/MathUtil.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/CheckedCast.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/Random.h"
#include "ScriptingAPI/Resources.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "ScriptingAPI/Transform.h"

namespace Game
{
namespace
{
constexpr const char* kSpawnerName = "Pickup Spawner";
}

void PickupSpawner::InitStatics()
{
    // Laid out for an arena of radius 4.5; ScaleSpots fits them to the current one.
    const Vector3 points[kSpotCount] = {{-0.95f, 0.55f, 3.05f}, {2.6f, 0.55f, 1.8f}, {1.85f, 0.55f, -2.78f}, {-2.6f, 0.55f, -1.7f}};
    baseSpots = Vaxo::NewArrayOf<Vector3>(kSpotCount);
    for (int32_t i = 0; i < kSpotCount; ++i)
        Vaxo::ArrayAt<Vector3>(baseSpots, i) = points[i];
}

PickupSpawner* PickupSpawner::Create()
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8(kSpawnerName));
    instance = holder->AddComponent<PickupSpawner>();
    if (!PrefabsLoaded())
        LoadPrefabs();
    ScaleSpots();
    return instance;
}

void PickupSpawner::DestroyInstance()
{
    if (!QuorlEngine::Object::op_Implicit(instance))
        return;
    QuorlEngine::Object::Destroy(instance->get_gameObject());
    instance = nullptr;
}

// Loaded the first time; again when the unloading of unused assets at a screen switch took them.
bool PickupSpawner::PrefabsLoaded()
{
    // A null array ends the loop at once and gives false; a single lost prefab is enough to have
    // all of them loaded again.
    for (int32_t kind = 0; prefabs != nullptr && kind < prefabs->length; ++kind)
        if (!QuorlEngine::Object::op_Implicit(Vaxo::ArrayAt<QuorlEngine::GameObject*>(prefabs, kind)))
            return false;
    return prefabs != nullptr;
}

void PickupSpawner::LoadPrefabs()
{
    prefabs = Vaxo::NewArrayOf<QuorlEngine::GameObject*>(Content::Flow::kPickupKinds);
    for (int32_t kind = 0; kind < Content::Flow::kPickupKinds; ++kind)
    {
        VString* path = Vaxo::NewStringUtf8((Content::Flow::kPickupPrefix + std::to_string(kind)).c_str());
        Vaxo::ArrayAt<QuorlEngine::GameObject*>(prefabs, kind) = QuorlEngine::CheckedCast<QuorlEngine::GameObject>(QuorlEngine::Resources::Load(path));
    }
}

void PickupSpawner::ScaleSpots()
{
    // An arena size of 9 gives factor 2, so the spot 2.6, 0.55, 1.8 becomes 5.2, 1.1, 3.6: the
    // height scales too.
    const float factor = GameTuning::arenaSize / kReferenceArenaRadius;
    // A new array, because SpawnOne shuffles it and baseSpots must stay unscaled for the next
    // Create.
    spots = Vaxo::NewArrayOf<Vector3>(kSpotCount);
    for (int32_t i = 0; i < kSpotCount; ++i)
        Vaxo::ArrayAt<Vector3>(spots, i) = Vaxo::ArrayAt<Vector3>(baseSpots, i) * factor;
}

void PickupSpawner::Start()
{
    Schedule();
}

void PickupSpawner::Schedule()
{
    // The mode may resume the spawner before its start step made the timer.
    if (!timer)
    {
        timer = CountdownTimer::Create();
        timer->SetPausable(true);
    }
    timer->StartCountdown(Vaxo::Bind<TimerCallback, &PickupSpawner::OnTimer>(this), false, kInterval);
}

void PickupSpawner::OnTimer()
{
    timer->Stop();
    SpawnOne();
    // Runs whether or not SpawnOne placed anything, so a round with no free spot just waits for
    // the next interval.
    Schedule();
}

void PickupSpawner::SpawnOne()
{
    const int32_t layer = QuorlEngine::LayerMask::NameToLayer(Vaxo::NewStringUtf8(Content::Layers::kPickupName));
    // FreeSpot searches in a fixed order; the shuffle is what makes the spot random.
    MathUtil::ShuffleInPlace(spots);
    const int32_t spot = FreeSpot(layer);
    const int32_t secondsLeft = Vaxo::Static<&GameState::roundSeconds>() - Vaxo::Static<&GameState::secondsElapsed>();
    // With 9 seconds left a pickup is still placed, with 8 none.
    if (spot < 0 || secondsLeft < kLastPlacement)
    {
        Trace("pickup none");
        return;
    }
    const int32_t kind = DrawKind(secondsLeft);
    const Vector3 at = Vaxo::ArrayAt<Vector3>(spots, spot);
    QuorlEngine::GameObject* prefab = Vaxo::ArrayAt<QuorlEngine::GameObject*>(prefabs, kind);
    QuorlEngine::Object::Instantiate(prefab, at, prefab->get_transform()->get_rotation());
    char line[64];
    std::snprintf(line, sizeof(line), "pickup kind=%d spot=%.2f,%.2f", kind, static_cast<double>(at.x), static_cast<double>(at.z));
    Trace(line);
}

int32_t PickupSpawner::FreeSpot(int32_t layer)
{
    // The sphere test takes a bit mask, not a layer number: layer 8 becomes 256. A pickup-layer
    // collider within 1 unit of a spot makes it taken.
    for (int32_t i = kSpotCount - 1; i >= 0; --i)
        if (Vaxo::ArrayLength(QuorlEngine::Physics::OverlapSphere(Vaxo::ArrayAt<Vector3>(spots, i), kFreeRadius, 1 << layer)) == 0)
            return i;
    return -1;
}

int32_t PickupSpawner::DrawKind(int32_t secondsLeft)
{
    // From 10 seconds down the upper bound drops by one, which leaves out the highest kind, so the
    // companion must keep the highest number. At 11 seconds it can still come.
    const int32_t kinds = secondsLeft <= kLastCompanion ? Content::Flow::kPickupKinds - 1 : Content::Flow::kPickupKinds;
    return QuorlEngine::Random::RangeInt(0, kinds);
}

void PickupSpawner::StopSpawning()
{
    // The timer stops first so that no new pickup follows the clearing; there is none yet if
    // nothing was ever scheduled.
    if (timer)
        timer->Stop();
    Pickup::ClearAll();
    CarryMarker::RaiseReleaseAll();
    EnlargeBoost::RaiseReleaseAllBoosts();
    ShrinkPowerUp::EndAll();
}

// The timer lives on an object of its own: left behind it would go on placing pickups.
void PickupSpawner::OnDestroy()
{
    if (timer)
        timer->Kill();
    timer = nullptr;
}

void PickupSpawner::Trace(const char* line)
{
    if (MessageDispatcher::traceDeliveries)
        QuorlEngine::Debug::Log(Vaxo::NewStringUtf8(line));
}

void RegisterPickupSpawnerClass(const char* image)
{
    using T = PickupSpawner;
    // InitStatics is declared as the class constructor, because baseSpots must be filled before
    // Create scales them.
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, "Game", "PickupSpawner")
        .Field<&T::timer>("timer")
        .StaticField<&T::prefabs>("prefabs")
        .StaticField<&T::baseSpots>("baseSpots", kVFieldAttrPrivate)
        VAXO_STATIC_FIELDS(T, spots, instance)
        .ClassConstructor(&T::InitStatics)
        VAXO_METHODS(T, Create, get_Instance, set_Instance, DestroyInstance, Schedule, OnTimer, SpawnOne, StopSpawning);
}
}
