#pragma once
#include "AudioTestSupport.h"
#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundManager.h"

// A started manager on the offline kit and sounds made from WAV files written by the test.
class SoundTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        // Blocks of 1000 frames: whole seconds are whole blocks.
        StartManager("{\"m_SampleRate\": 48000, \"m_DSPBufferSize\": 1000}");
    }

    static SoundManager& Sounds() { return *GetAudioManager().GetSoundManager(); }
    static AudioKit::System& Kit() { return *GetAudioManager().GetFMODSystem(); }

    StreamedResource WavResource(const std::string& name, int frames = 4800, int sampleRate = 48000)
    {
        StreamedResource resource;
        resource.m_Source = WriteConstantWav(name, sampleRate, frames, 16384).c_str();
        return resource;
    }

    // One manager update, then the kit's (which hands over offline opens and runs end callbacks).
    static void Pump()
    {
        Sounds().Update();
        Kit().update();
    }

    static AudioKit::Mode NonBlocking() { return AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_NONBLOCKING; }
};
