#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct Camera;
}

// The match's main camera: a position that eases toward a target every follow step, with a small
// figure-eight sway on top, and a few camera modes: 0 top-down, 1 overview (the lobby), 2-5 play
// heights, 6 high, 7 free, 8 a short focus shot, 9 the return from it, 10 a hold that blocks the
// follow until it ends. Game time is the game state's clock, which stands still while paused.
// One instance, kept by the game state; main thread only.
namespace Game
{
struct CameraRig : VObject
{
    using Vector3 = QuorlEngine::Vector3;
    using Vector4 = QuorlEngine::Vector4;

    static constexpr int32_t kOverviewMode = 1;
    // The lead-in of a game and its play, at their heights.
    static constexpr int32_t kLeadInMode = 2;
    static constexpr int32_t kPlayMode = 3;
    static constexpr int32_t kHoldMode = 10;
    static constexpr float kFocusSeconds = 0.5f;
    static constexpr float kReturnSeconds = 0.8f;

    QuorlEngine::Camera* camera;
    int32_t mode;
    Vector3 velocity;
    float followFactor;
    Vector3 position;
    Vector3 targetPosition;
    // The framing box: minimum x, minimum z, maximum x, maximum z.
    Vector4 bounds;
    bool keepTarget;
    float swayAngle;
    float minHalfExtent;
    float maxHalfExtent;
    int32_t savedMode;
    float holdUntil;
    float phaseEnd;
    bool focusPending;
    bool returnPending;

    static inline Vector3 lobbyPosition = {};
    static inline Vector3 overviewTarget = {};
    static inline Vector3 playTarget = {};
    static inline Vector3 highTarget = {};

    static void StaticInit();
    static CameraRig* New();
    void Init();

    void SetPosition(Vector3 p) { position = p; }
    void Hold(float seconds);
    void Update();
    Vector3 FrameAllPlayers();
    void StartFocus();
    void Shake(float duration);
    VString* DebugText();

    // The focus and return shots of the game state's rig.
    static void FocusStep();
    static void ReturnStep();

private:
    void RunMode();
    void ChooseModeForScene();
    void Follow();
    void Include(float x, float z);
};

void RegisterCameraRigClass(const char* image);
}
