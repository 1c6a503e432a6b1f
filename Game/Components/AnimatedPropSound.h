#pragma once
#include <cstdint>

#include "ScriptingAPI/MonoBehaviour.h"

// The sound of a short-lived animated prop: when the prop starts it loops its animation and plays
// on the audio manager's prop channel, fading in quickly and out slowly, one step a frame; after
// two seconds of game time the sound stops and the prop (its parent object) goes. One prop sounds
// at a time: a newer one stops the older first.
namespace Game
{
struct AnimatedPropSound : QuorlEngine::MonoBehaviour
{
    enum FadeState : int32_t
    {
        kSilent = 0,
        kFadingOut = 1,
        kFadingIn = 2,
    };

    static constexpr float kStartVolume = 0.1f;
    static constexpr float kFadeInStep = 0.03f;
    static constexpr float kFadeOutStep = 0.018f;
    static constexpr float kLifeSeconds = 2.0f;
    static constexpr int32_t kLoopWrapMode = 2;

    float volume;
    float endTime;
    int32_t fadeState;

    static inline AnimatedPropSound* current = nullptr;

    void Start();
    void Update();
    void StepFade();
    void Stop();
};

void RegisterAnimatedPropSoundClass(const char* image);
}
