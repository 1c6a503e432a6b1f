#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace Demo
{
// Makes a one-second streamed clip with AudioClip.Create whose reader writes a sine of
// `frequency` Hz at `level` (its phase kept from the sample position the clip's position callback
// sets), and plays it looping on its object's audio source. The first Update after the reader ran
// logs the clip's name and length, whether the source plays and where the samples were made.
struct ClipGeneratorDemo : QuorlEngine::MonoBehaviour
{
    float frequency;
    float level;
    int32_t rate;
    bool reported;
    // Read and written by the reader on the kit's thread; Update reads them through std::atomic_ref.
    int32_t position;
    int32_t reads;
    bool offMainThread;
    QuorlEngine::AudioClip* clip;

    void Start();
    void Update();
    void OnAudioRead(VArrayOf<float>* data);
    void OnAudioSetPosition(int32_t newPosition);
};

void RegisterClipGeneratorDemo(const char* image);
}
