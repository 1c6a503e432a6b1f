#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"

// A graph's clock as its playables see it in one walk: advanced once per frame (or fixed step) by
// the director, reset at bind.
struct FrameData
{
    // Bit of flags: the tree's topology changed since the last time advance.
    static constexpr uint32_t kTopologyChanged = 1u << 0;

    uint32_t updateId = 0;
    double time = 0.0;
    double lastTime = 0.0;
    float timeScale = 1.0f;
    uint8_t jobSafe = 1;
    uint32_t flags = 0;
    ManagedObjectPtr userData = nullptr;
};

// The copy script callbacks receive, laid out as the managed FrameData value.
struct ManagedFrameData
{
    int32_t updateId;
    double time;
    double lastTime;
    float timeScale;

    static ManagedFrameData From(const FrameData& frame)
    {
        return { static_cast<int32_t>(frame.updateId), frame.time, frame.lastTime, frame.timeScale };
    }
};
