#pragma once
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Platform/Vaxo/VaxoCoroutine.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "ScriptingAPI/Transform.h"

// A prop that counts down like a lit fuse: it ticks at once and then every 0.6 s, after two
// seconds every 0.4 s with its fuse animation half as fast again, after two more every 0.21 s at
// two and a half times the speed, until its owner destroys it. Its local scale follows the scale
// factor every frame. Every fuse ticks with one clip, loaded by the first that starts.
namespace Game
{
struct FuseTicker : QuorlEngine::MonoBehaviour
{
    static constexpr float kStageSeconds = 2.0f;
    static constexpr float kStageOneInterval = 0.6f;
    static constexpr float kStageTwoInterval = 0.4f;
    static constexpr float kStageThreeInterval = 0.21f;
    static constexpr float kStageTwoSpeed = 1.5f;
    static constexpr float kStageThreeSpeed = 2.5f;
    static constexpr float kTickPitch = 1.0f;

    float scaleFactor = 1.0f;
    QuorlEngine::Vector3 baseScale;
    QuorlEngine::Transform* cachedTransform;
    QuorlEngine::AnimationState* fuseAnimation;
    CountdownTimer* stageTimer;

    static inline QuorlEngine::AudioClip* tickClip = nullptr;

    void Start();
    void StageTwo();
    void StageThree();
    void Update() { ApplyScale(); }
    void ApplyScale();
    void OnDestroy();
    VIterator TickLoop(float interval, float pitch);

private:
    void Tick(float interval);
};

void RegisterFuseTickerClass(const char* image);
}
