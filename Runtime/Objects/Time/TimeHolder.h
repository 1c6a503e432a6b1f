#pragma once

// One clock as the frame sees it: the fixed-step clock, the frame clock, or the copy of either that
// scripts read.
struct TimeHolder
{
    double currentTime = 0.0;
    double previousTime = 0.0;
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    float smoothingWeight = 0.0f;
    float inverseDeltaTime = 0.0f;
};
