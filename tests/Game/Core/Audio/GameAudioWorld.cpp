/*
 * Builds the world the game audio tests run in: generated clips, the registered test classes, and
 * one game audio with its sources on an owner object. The environment is registered with the test
 * framework during static initialisation, and Started creates the game audio before the first
 * test. The helpers at the end all reach the sources through that single instance, so they work
 * only after Started has run.
 */
#include "GameAudioWorld.h"

#include "TestSupport/MatchPlayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Runtime/Audio/AudioSource.h"
#include "ScriptingAPI/GameObject.h"

namespace gameaudiotests
{
namespace
{
Game::GameAudio* s_Audio = nullptr;
// Takes the address of the pointer, not its value, so the root also covers the object that Started
// assigns later.
const Vaxo::StaticRoot kAudioRoot {&s_Audio};

// AudioOwner has to be registered here before Started can add it to an object, and both classes go
// in before the image is finished.
void RegisterGameAudioTestsImage()
{
    Vaxo::Class<AudioOwner, QuorlEngine::MonoBehaviour>(kTestImage, "", "AudioOwner");
    matchplayers::RegisterMatchPlayerClass(kTestImage);
    Vaxo::FinishImage(kTestImage);
}

// A level rising evenly from the bottom to the top of the range, so each sample tells its place.
std::vector<int16_t> RampSamples(double seconds)
{
    const size_t count = static_cast<size_t>(seconds * offlineaudio::kClipRate);
    std::vector<int16_t> samples(count);
    // The first sample is -16000, the one halfway is 0, and the last stays just below 16000
    // because i never reaches count.
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(-16000.0 + 32000.0 * static_cast<double>(i) / static_cast<double>(count));
    return samples;
}

std::string ClipObjects()
{
    using offlineaudio::ClipObject;
    using offlineaudio::LevelSamples;
    // The ids must not collide: 10 to 13 for the named clips, 20 to 59 for the forty theme
    // variants (5 themes, 2 groups, 4 takes), and 100 to 103 for the player layers. The layers
    // sound at 440, 550, 660 and 770 Hz.
    std::string clips = ClipObject(10, "Tone440", pcmsignals::SineSamples(offlineaudio::kClipRate, kToneFrequency, 0.5, offlineaudio::kClipRate)) +
                        ClipObject(11, "Short", LevelSamples(0.05)) + ClipObject(12, "Long", LevelSamples(2.0)) + ClipObject(13, "Ramp", RampSamples(2.0));
    int pathID = 20;
    for (int theme = 0; theme < 5; ++theme)
        for (int group = 0; group < 2; ++group)
            for (int take = 0; take < 4; ++take)
                clips += ClipObject(pathID++, FormatString("Theme%dGroup%dTake%d", theme, group, take), LevelSamples(2.0));
    // Four player layers of one length, one pitch each.
    for (int slot = 0; slot < 4; ++slot)
        clips += ClipObject(100 + slot, FormatString("PlayerLayer%d", slot),
                            pcmsignals::SineSamples(offlineaudio::kClipRate, kToneFrequency * (1.0 + 0.25 * slot), 0.5, 2 * offlineaudio::kClipRate));
    return clips;
}

class GameAudioWorld : public offlineaudio::OfflineAudioWorldEnvironment
{
public:
    GameAudioWorld() : OfflineAudioWorldEnvironment("GameAudioBundle", "Game_Core_Audio_tests", kTestImage, &RegisterGameAudioTestsImage, &ClipObjects) {}

protected:
    void Started() override
    {
        QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("Audio Owner"));
        s_Audio = Game::GameAudio::New(holder->AddComponent<AudioOwner>());
        // The sources are added to the owner here, so the game audio needs its owner first, and
        // OwnerSources finds them only from now on.
        s_Audio->CreateSources();
    }
};

// The framework takes ownership of the environment and deletes it, so this pointer must not be
// deleted.
const auto* const s_World = ::testing::AddGlobalTestEnvironment(new GameAudioWorld());
}

QuorlEngine::MonoBehaviour* Owner() { return s_Audio->owner; }

std::vector<QuorlEngine::AudioSource*> OwnerSources()
{
    // The result is an array of plain components, but only audio sources were asked for, which is
    // what makes the downcast below valid.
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
}
