#pragma once
#include "ScriptingAPI/MonoBehaviour.h"

// A component that, when it starts, plays two clips of its object's Animation mixed half and half:
// both states blend, and each fades to weight 0.5 over 0.3 s. A missing Animation or clip state
// raises the null-reference failure.
namespace Game
{
struct AnimationBlendSetup : QuorlEngine::MonoBehaviour
{
    static constexpr int32_t kBlendMode = 0;
    static constexpr float kWeight = 0.5f;
    static constexpr float kFadeSeconds = 0.3f;

    void Start();
};

void RegisterAnimationBlendSetupClass(const char* image);
}
