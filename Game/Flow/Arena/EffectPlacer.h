#pragma once
#include <cstdint>

#include "Game/Sprites/SpriteObject.h"
#include "ScriptingAPI/Vectors.h"

// A short slow-motion moment at one player or at the centre of the field: a burst above the spot,
// the game at 0.6 of its speed, the other players blasted away from it, and half a second of game clock later
// the speed back, the moment's end told to the game and the reacting players steering again (in game mode 5 the world object's corner
// run then waits for its next jump). The game state makes one when play starts; it lives on a
// sprite of the effect layer and is the class's instance from then on.
namespace Game
{
struct EffectPlacer : SpriteObject
{
    using Vector3 = QuorlEngine::Vector3;

    static constexpr int32_t kSpriteKind = 4;
    // The reacting players' state: the blast away from the effect point.
    static constexpr int32_t kReaction = 6;
    // Steering, which the end of a moment leads a player still being blasted back to.
    static constexpr int32_t kSteerStateIndex = 0;
    static constexpr int32_t kEndChannel = 8;
    static constexpr float kMomentSeconds = 0.5f;

    bool active;
    float due;

    static inline EffectPlacer* instance = nullptr;
    static inline Vector3 effectPoint = {};

    static EffectPlacer* New(VObject* owner);
    void Init(VObject* creator);

    static Vector3 GetEffectPoint() { return effectPoint; }
    static void SetEffectPoint(float x, float y, float z) { effectPoint = {x, y, z}; }
    static void StartCentral();
    static void StartAtPlayer(int32_t player);
    // Ends a moment at once, without telling anyone.
    static void Reset();
    void Finish();
    void OnSpriteUpdateBody();
};

void RegisterEffectPlacer(const char* image);
}
