#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/AudioClip.h"

// The game state's loading state: entered once when the screen switcher shows the game state, it
// loads every prefab, texture and sound the game's scripts read from GameState's class-wide fields,
// synchronously in that one frame, then starts the game state. A soft take stores an object of
// another class as null; a strict take raises the invalid cast, which ends the load there (the
// fields loaded before keep their values and the game state does not start). A missing resource
// is null either way. Main thread only.
namespace Game
{
struct GameState;

struct ResourceRegistry : VObject
{
    // The owner handed to Enter when it is a game state, else null.
    GameState* owner;

    // The boost pickups' class-wide clips, held here until the pickup classes take them.
    static inline QuorlEngine::AudioClip* boostClip = nullptr;
    static inline QuorlEngine::AudioClip* shrinkClip = nullptr;
    // The loads of the last Enter, for its log line.
    static inline int32_t loadCount = 0;

    static ResourceRegistry* New();

    // The whole load, then GameState::Start on the owner.
    void Enter(VObject* enteringOwner);
    void Execute() {}
    void Exit() {}

    // Every load of Enter, in its order, without the game state's start.
    static void LoadEverything();
    static void LoadPrefabs();
    static void LoadThemeTextures();
    static void LoadAssets();

private:
    static void LoadModelsAndModeTextures();
    static void LoadLowMemoryModelsAndModeTextures();
    static void TurnOffCharacterPhysicsAnimation();
    static void LoadMusic();
    static void LoadEffectClips();
    static void LoadPlayerClipSets();
    static void LoadThemeSoundGroups();
};

void RegisterResourceRegistryClass(const char* image);
}
