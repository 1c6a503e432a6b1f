#include "GameAudioWorld.h"

#include <algorithm>
#include <cmath>

#include "Platform/AudioKit/System.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/GameObject.h"
#include "TestSupport/GameScriptWorld.h"
#include "TestSupport/PcmTestSignals.h"

namespace gameaudiotests
{
namespace
{
using QuorlEngine::AudioClip;

Game::GameAudio* s_Audio = nullptr;

void RegisterGameAudioTestsImage()
{
    Vaxo::Class<AudioOwner, QuorlEngine::MonoBehaviour>(kTestImage, "", "AudioOwner");
    Vaxo::FinishImage(kTestImage);
}

void RenderOffline(AudioKit::System& system) { system.setOutput(AudioKit::OUTPUTTYPE_OFFLINE); }

std::string WriteClipFile(const std::string& name, const std::vector<int16_t>& samples)
{
    return scriptworld::WriteSharedContentFile(name + ".wav", pcmsignals::MonoWav16(kClipRate, samples));
}

std::string ClipObject(int pathID, const std::string& name, const std::string& file, double seconds)
{
    return FormatString(R"(,
    {"pathID": %d, "class": "AudioClip", "fields": {"m_Name": "%s", "m_LoadType": 0, "m_Channels": 1, "m_Frequency": %d, "m_BitsPerSample": 16, "m_Length": %f, "m_Resource": {"m_Source": "%s"}}})",
                        pathID, name.c_str(), kClipRate, seconds, file.c_str());
}

std::string Level()
{
    const auto level = [](double seconds) { return std::vector<int16_t>(static_cast<size_t>(seconds * kClipRate), 8192); };
    const std::string tone = WriteClipFile("GameAudioTone440", pcmsignals::SineSamples(kClipRate, kToneFrequency, 0.5, kClipRate));
    const std::string shortLevel = WriteClipFile("GameAudioShort", level(0.05));
    const std::string longLevel = WriteClipFile("GameAudioLong", level(2.0));
    std::string level0 = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Listener", "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}, {"first": 81, "second": {"m_FileID": 0, "m_PathID": 3}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}},
    {"pathID": 3, "class": "AudioListener", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Enabled": 1}})";
    level0 += ClipObject(10, "Tone440", tone, 1.0) + ClipObject(11, "Short", shortLevel, 0.05) + ClipObject(12, "Long", longLevel, 2.0);
    int pathID = 20;
    for (int theme = 0; theme < 5; ++theme)
        for (int group = 0; group < 2; ++group)
            for (int take = 0; take < 4; ++take)
                level0 += ClipObject(pathID++, FormatString("Theme%dGroup%dTake%d", theme, group, take), longLevel, 2.0);
    return level0 + "\n]}\n";
}

class GameAudioWorld : public scriptworld::GameScriptWorldEnvironment
{
public:
    GameAudioWorld() : GameScriptWorldEnvironment("GameAudioBundle", "Game_Core_Audio_tests", kTestImage, &RegisterGameAudioTestsImage) {}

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
    scriptworld::BundleFiles Files() override { return scriptworld::DemoBundleWith(scriptworld::GameAssemblies(kTestImage), Level()); }

    void Started() override
    {
        QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("Audio Owner"));
        s_Audio = Game::GameAudio::New(holder->AddComponent<AudioOwner>());
        s_Audio->CreateSources();
    }
};

const auto* const s_World = ::testing::AddGlobalTestEnvironment(new GameAudioWorld());

AudioKit::System& Kit() { return *GetAudioManager().GetFMODSystem(); }
}

AudioClip* Clip(const std::string& name)
{
    VArrayOf<AudioClip*>* clips = QuorlEngine::Object::FindObjectsOfType<AudioClip>();
    for (int32_t i = 0; i < Vaxo::ArrayLength(clips); ++i)
    {
        AudioClip* clip = Vaxo::ArrayAt<AudioClip*>(clips, i);
        if (Vaxo::StringToUtf8(clip->get_name()) == name)
            return clip;
    }
    ADD_FAILURE() << "no clip " << name;
    return nullptr;
}

QuorlEngine::MonoBehaviour* Owner() { return s_Audio->owner; }

std::vector<QuorlEngine::AudioSource*> OwnerSources()
{
    VArrayOf<QuorlEngine::Component*>* components = Owner()->get_gameObject()->GetComponents(QuorlEngine::TypeOf<QuorlEngine::AudioSource>());
    std::vector<QuorlEngine::AudioSource*> sources;
    for (int32_t i = 0; i < Vaxo::ArrayLength(components); ++i)
        sources.push_back(static_cast<QuorlEngine::AudioSource*>(Vaxo::ArrayAt<QuorlEngine::Component*>(components, i)));
    return sources;
}

::AudioSource& Native(QuorlEngine::AudioSource* source) { return *static_cast<::AudioSource*>(source->GetNativePointer()); }

void SilenceAll()
{
    for (QuorlEngine::AudioSource* source : OwnerSources())
        Game::GameAudio::StopSource(source);
}

bool MixUntil(const std::function<bool()>& condition, double maxSeconds)
{
    AudioKit::System& kit = Kit();
    const unsigned int length = kit.BlockLength();
    std::vector<float> block(static_cast<size_t>(length) * kit.OutputChannels());
    const double blocks = std::ceil(maxSeconds * kit.OutputRate() / length);
    for (double i = 0; i < blocks; ++i)
    {
        // The frame's audio update starts what was scheduled and retires what has ended.
        scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
        if (condition())
            return true;
        kit.renderOffline(block.data(), length);
    }
    return condition();
}

std::vector<float> MixSeconds(double seconds, int* rate)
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
    *rate = static_cast<int>(kit.OutputRate());
    return left;
}
}
