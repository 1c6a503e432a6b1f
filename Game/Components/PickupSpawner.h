#pragma once
#include <cstdint>

#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"

// The power-up mode's pickup placer, one instance on a game object of its own: every 7 s of
// unpaused play (its timer takes part in pausing) it puts one pickup on a free one of four fixed
// spots, scaled with the arena. Late in a game no companion pickup is placed, and near the end no
// pickup at all. Stopping it clears every pickup and ends every power-up they gave.
namespace Game
{
struct PickupSpawner : QuorlEngine::MonoBehaviour
{
    using Vector3 = QuorlEngine::Vector3;

    static constexpr float kInterval = 7.0f;
    static constexpr float kFreeRadius = 1.0f;
    static constexpr float kReferenceArenaRadius = 4.5f;
    // Seconds left in the game below which nothing is placed, and up to which no companion.
    static constexpr int32_t kLastPlacement = 9;
    static constexpr int32_t kLastCompanion = 10;
    static constexpr int32_t kSpotCount = 4;

    Vaxo::Ref<CountdownTimer> timer;

    static inline VArrayOf<QuorlEngine::GameObject*>* prefabs = nullptr;
    static inline VArrayOf<Vector3>* baseSpots = nullptr;
    static inline VArrayOf<Vector3>* spots = nullptr;
    static inline PickupSpawner* instance = nullptr;

    static void InitStatics();
    static PickupSpawner* Create();
    static PickupSpawner* get_Instance() { return instance; }
    static void set_Instance(PickupSpawner* spawner) { instance = spawner; }
    static void DestroyInstance();

    void Start();
    void Schedule();
    void OnTimer();
    static void SpawnOne();
    void StopSpawning();
    void OnDestroy();

private:
    static bool PrefabsLoaded();
    static void LoadPrefabs();
    static void ScaleSpots();
    // The last free spot of the shuffled list, or -1 when something on the pickup layer is near
    // every spot.
    static int32_t FreeSpot(int32_t layer);
    static int32_t DrawKind(int32_t secondsLeft);
    static void Trace(const char* line);
};

void RegisterPickupSpawnerClass(const char* image);
}
