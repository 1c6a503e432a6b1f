#pragma once
#include <string>
#include <vector>

#include "LowPassFilterFixture.h"
#include "SoundTestSupport.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

// Sources and clips on a started manager; the frame updates go through the audio module.
class SourceTest : public SoundTest
{
protected:
    // A clip read from stored fields, post-loaded as a scene load does.
    AudioClip& MakeClip(const std::string& fieldsJson)
    {
        AudioClip& clip = *Make<AudioClip>();
        ReadStoredFields(clip, fieldsJson);
        clip.OnPostLoadThreaded();
        clip.OnPostLoad(3);
        return clip;
    }

    // A one-channel constant-level WAV clip.
    AudioClip& MakeWavClip(const std::string& name, int rate, int frames, int16_t level = 16384, const std::string& extraFields = "")
    {
        const std::string path = WriteConstantWav(name, rate, frames, level);
        return MakeClip(FormatString("{\"m_Channels\": 1, \"m_Frequency\": %d, \"m_Length\": %f, \"m_Resource\": {\"m_Source\": \"%s\"}%s}", rate,
                                     static_cast<double>(frames) / rate, path.c_str(), extraFields.c_str()));
    }

    AudioSource& MakeSource(AudioClip* clip)
    {
        GameObject& node = MakeNode("speaker");
        AudioSource& source = Attach<AudioSource>(node);
        // The tests start their sources themselves.
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        node.Activate();
        return source;
    }

    void FrameUpdate() { m_Module.Update(); }

    // Renders at least the frames, in whole blocks, on the offline output; the left channel.
    static std::vector<float> RenderLeft(unsigned int frames)
    {
        const int channels = Kit().OutputChannels();
        const unsigned int block = Kit().BlockLength();
        const unsigned int blocks = (frames + block - 1) / block;
        std::vector<float> out(static_cast<size_t>(blocks) * block * channels);
        for (unsigned int i = 0; i < blocks; ++i)
            Kit().renderOffline(out.data() + static_cast<size_t>(i) * block * channels, block);
        std::vector<float> left(static_cast<size_t>(blocks) * block);
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = out[i * channels];
        return left;
    }

    static long FirstNonZero(const std::vector<float>& samples)
    {
        for (size_t i = 0; i < samples.size(); ++i)
            if (samples[i] != 0.0f)
                return static_cast<long>(i);
        return -1;
    }

    AudioModule m_Module;
};
