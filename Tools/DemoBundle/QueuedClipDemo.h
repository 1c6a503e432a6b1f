#pragma once
#include <cstdint>

#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Makes a clip with AudioClip.CreateQueued and plays it on its object's audio source, queueing a
// sine of `frequency` Hz at `level` as the frames go: `lead` seconds of it at the start, then each
// frame's worth, so the clip's sound always has samples waiting. The first Update the source plays
// in logs the clip's name and length and how many samples the script queued.
struct QueuedClipDemo : QuorlEngine::MonoBehaviour
{
    float frequency;
    float level;
    float lead;
    bool reported;
    // Samples queued so far, and those the frames have made due (fractions carried over).
    int32_t queued;
    double due;
    QuorlEngine::AudioClip* clip;

    void Start();
    void Update();
    void QueueUpTo(int32_t total);
};

void RegisterQueuedClipDemo(const char* image);
}
