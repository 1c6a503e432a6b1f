#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Platform/AudioKit/System.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/AudioClip.h"
#include "TestSupport/GameScriptWorld.h"
#include "TestSupport/PcmTestSignals.h"

// The game's script world with the sound system rendering offline: nothing is mixed until a test
// mixes blocks itself, so a clip plays exactly as far as the test has mixed. Its level holds a
// listener and the clips the program describes (each a mono 16-bit WAV file of the test's own).
namespace offlineaudio
{
constexpr int kClipRate = 22050;

inline void RenderOffline(AudioKit::System& system) { system.setOutput(AudioKit::OUTPUTTYPE_OFFLINE); }

// A clip object of the level whose samples are written to a content file named after it.
inline std::string ClipObject(int pathID, const std::string& name, const std::vector<int16_t>& samples)
{
    const std::string file = scriptworld::WriteSharedContentFile(name + ".wav", pcmsignals::MonoWav16(kClipRate, samples));
    return FormatString(R"(,
    {"pathID": %d, "class": "AudioClip", "fields": {"m_Name": "%s", "m_LoadType": 0, "m_Channels": 1, "m_Frequency": %d, "m_BitsPerSample": 16, "m_Length": %f, "m_Resource": {"m_Source": "%s"}}})",
                        pathID, name.c_str(), kClipRate, static_cast<double>(samples.size()) / kClipRate, file.c_str());
}

// `seconds` of a constant level.
inline std::vector<int16_t> LevelSamples(double seconds) { return std::vector<int16_t>(static_cast<size_t>(seconds * kClipRate), 8192); }

// A level of a listener and the clip objects (ClipObject texts, path IDs from 10).
inline std::string LevelWithClips(const std::string& clipObjects)
{
    return R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Listener", "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}, {"first": 81, "second": {"m_FileID": 0, "m_PathID": 3}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}},
    {"pathID": 3, "class": "AudioListener", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": 1}})" +
           clipObjects + "\n]}\n";
}

class OfflineAudioWorldEnvironment : public scriptworld::GameScriptWorldEnvironment
{
public:
    OfflineAudioWorldEnvironment(const char* bundlePrefix, const char* programName, const char* testImage, void (*registerTestImage)(),
                                 std::function<std::string()> clipObjects)
        : GameScriptWorldEnvironment(bundlePrefix, programName, testImage, registerTestImage), m_TestImage(testImage), m_ClipObjects(std::move(clipObjects))
    {
    }

    void SetUp() override
    {
        AudioManager::SetSystemPreparation(&RenderOffline);
        GameScriptWorldEnvironment::SetUp();
    }

    void TearDown() override
    {
        GameScriptWorldEnvironment::TearDown();
        AudioManager::SetSystemPreparation(nullptr);
    }

protected:
    scriptworld::BundleFiles Files() override
    {
        return scriptworld::DemoBundleWith(scriptworld::GameAssemblies(m_TestImage), LevelWithClips(m_ClipObjects()));
    }

private:
    const char* m_TestImage;
    std::function<std::string()> m_ClipObjects;
};

inline QuorlEngine::AudioClip* Clip(const std::string& name)
{
    VArrayOf<QuorlEngine::AudioClip*>* clips = QuorlEngine::Object::FindObjectsOfType<QuorlEngine::AudioClip>();
    for (int32_t i = 0; i < Vaxo::ArrayLength(clips); ++i)
    {
        QuorlEngine::AudioClip* clip = Vaxo::ArrayAt<QuorlEngine::AudioClip*>(clips, i);
        if (Vaxo::StringToUtf8(clip->get_name()) == name)
            return clip;
    }
    ADD_FAILURE() << "no clip " << name;
    return nullptr;
}

inline AudioKit::System& Kit() { return *GetAudioManager().GetFMODSystem(); }

// Steps frames (whose audio update starts what was scheduled and retires what has ended) and
// mixes a block after each until the condition holds or `maxSeconds` are mixed; whether it holds.
inline bool MixUntil(const std::function<bool()>& condition, double maxSeconds)
{
    AudioKit::System& kit = Kit();
    const unsigned int length = kit.BlockLength();
    std::vector<float> block(static_cast<size_t>(length) * kit.OutputChannels());
    const int blocks = static_cast<int>(std::ceil(maxSeconds * kit.OutputRate() / length));
    for (int i = 0; i < blocks; ++i)
    {
        scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
        if (condition())
            return true;
        kit.renderOffline(block.data(), length);
    }
    return condition();
}

// One frame, then the given span mixed: its left channel; `rate` receives the mix's rate.
inline std::vector<float> MixSeconds(double seconds, int* rate)
{
    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    AudioKit::System& kit = Kit();
    const int channels = kit.OutputChannels();
    const unsigned int frames = static_cast<unsigned int>(seconds * kit.OutputRate());
    std::vector<float> mix(static_cast<size_t>(frames) * channels);
    kit.renderOffline(mix.data(), frames);
    std::vector<float> left(frames);
    for (unsigned int i = 0; i < frames; ++i)
        left[i] = mix[static_cast<size_t>(i) * channels];
    *rate = kit.OutputRate();
    return left;
}

inline float Peak(const std::vector<float>& mix)
{
    float peak = 0.0f;
    for (float sample : mix)
        peak = std::max(peak, std::abs(sample));
    return peak;
}
}
