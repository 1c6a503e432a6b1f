#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "ScriptingAPI/ComponentClasses.h"

class AudioSource;
class GameObject;
class MonoBehaviour;

// The audio script world: one player per process, started headless in the test program on a
// bundle of the demo's managers and a level of speakers (a looping constant-level clip, an audio
// source and a script filter each). The sound system renders offline: tests mix blocks from a
// thread of their own, so the filters run off the main thread as on the mixer thread.
namespace audioscripts
{
constexpr const char* kTestImage = "AudioScriptTests.dll";

// What the filters saw, written on the mixing thread.
struct FilterCalls
{
    std::atomic<int32_t> count { 0 };
    std::atomic<int32_t> length { 0 };
    std::atomic<int32_t> channels { 0 };
    std::atomic<bool> offMainThread { false };
};

// Halves every sample.
struct HalvingFilter : QuorlEngine::MonoBehaviour
{
    void OnAudioFilterRead(VArrayOf<float>* data, int32_t channels);
    static FilterCalls calls;
};

// Halves its first block; afterwards fills the block with 1 and raises.
struct ThrowingFilter : QuorlEngine::MonoBehaviour
{
    void OnAudioFilterRead(VArrayOf<float>* data, int32_t channels);
    static FilterCalls calls;
};

// Sets every sample to 0.25: a clip-less source plays it as its sound.
struct GeneratingFilter : QuorlEngine::MonoBehaviour
{
    void OnAudioFilterRead(VArrayOf<float>* data, int32_t channels);
    static FilterCalls calls;
};

// Speakers of the level ("Halving Speaker", "Throwing Speaker", "Generating Speaker" without a
// clip, and "Clip Speaker" without clip or filter), their sources stopped.
GameObject& FindSpeaker(const char* name);
AudioSource& SourceOf(GameObject& speaker);
MonoBehaviour& FilterOf(GameObject& speaker);

// One player-loop frame.
void StepFrame();
// Mixes whole blocks on a thread of its own; the left channel of the last block.
std::vector<float> RenderBlocksOnAnotherThread(int blocks);
// The lines logged while the capture lives.
class AudioLogCapture
{
public:
    AudioLogCapture();
    ~AudioLogCapture();
    int CountContaining(const std::string& text) const;
};
}
