#pragma once
#include <cstdint>

#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// A humanoid that reaches for a moving target: its "Reach Target" child swings up and down beside
// the figure once every `period` seconds, and each IK pass sends the right hand to it at full weight
// while the head and a little of the body turn to look at it. It logs its first IK pass and, at
// two frames, how far the solved hand is from the target.
struct HandReacher : QuorlEngine::MonoBehaviour
{
    float period;
    float elapsed;
    bool heardIK;

    void Update();
    void OnAnimatorIK(int32_t layer);
    void LateUpdate();
};

void RegisterHandReacher(const char* image);
}
