/*
 * Builds a level of four speakers, runs the player on it in-process for the whole test run and
 * gives tests the means to drive and observe it. The environment writes the tone and the bundle,
 * registers the script image and selects offline output, so a test mixes sound by calling
 * RenderBlocksOnAnotherThread. The script filters then change the samples in place and leave what
 * they saw in their static FilterCalls for the test thread to read. Log lines are gathered in
 * s_Lines under a mutex, for AudioLogCapture to count.
 */
#include "AudioScriptWorld.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "Platform/AudioKit/System.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/PcmTestSignals.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "TestSupport/TemporaryHome.h"

namespace audioscripts
{
// These records last as long as the process, so calls made in an earlier test stay counted unless
// a test resets them.
FilterCalls HalvingFilter::calls;
FilterCalls ThrowingFilter::calls;
FilterCalls GeneratingFilter::calls;

namespace
{
namespace fs = std::filesystem;

std::mutex s_LinesMutex;
std::vector<std::string> s_Lines;

// count goes up last, so a thread that sees the new count also finds the length, channels and
// thread flag already stored.
void RecordCall(FilterCalls& calls, VArrayOf<float>* data, int32_t channels)
{
    calls.length.store(Vaxo::ArrayLength(data));
    calls.channels.store(channels);
    calls.offMainThread.store(!CurrentThread::IsMainThread());
    calls.count.fetch_add(1);
}

void ScaleSamples(VArrayOf<float>* data, float factor)
{
    for (int32_t i = 0; i < Vaxo::ArrayLength(data); ++i)
        Vaxo::ArrayAt<float>(data, i) *= factor;
}

// The names registered here must match m_ClassName and m_AssemblyName in Level, which is how the
// MonoScript objects refer to these classes. The image is finished once its three classes are in.
void RegisterAudioScriptTestsImage()
{
    Vaxo::Class<HalvingFilter, QuorlEngine::MonoBehaviour>(kTestImage, "", "HalvingFilter").Method<&HalvingFilter::OnAudioFilterRead>("OnAudioFilterRead");
    Vaxo::Class<ThrowingFilter, QuorlEngine::MonoBehaviour>(kTestImage, "", "ThrowingFilter").Method<&ThrowingFilter::OnAudioFilterRead>("OnAudioFilterRead");
    Vaxo::Class<GeneratingFilter, QuorlEngine::MonoBehaviour>(kTestImage, "", "GeneratingFilter").Method<&GeneratingFilter::OnAudioFilterRead>("OnAudioFilterRead");
    Vaxo::FinishImage(kTestImage);
}

void RenderOffline(AudioKit::System& system) { system.setOutput(AudioKit::OUTPUTTYPE_OFFLINE); }
void IgnoreStop() {}

// One second of a constant half-scale level, mono 16-bit.
std::string WriteToneWav()
{
    // The rate and the sample count must agree with the m_Frequency of 22050 and m_Length of 1.0
    // that Level states for this clip.
    const int rate = 22050;
    return scriptworld::WriteSharedContentFile("AudioScriptTone.wav", pcmsignals::MonoWav16(rate, std::vector<int16_t>(rate, 16384)));
}

// A speaker: game object, transform, source (not playing on awake) and, unless script is 0, a
// script filter.
std::string SpeakerObjects(int first, const char* name, int script, int clip = 1)
{
    // script is the path ID of a MonoScript object in Level. The filter takes ID first + 3 and
    // needs two pieces of text: an entry in the component list and the object itself; with script
    // 0 both are empty.
    const std::string filterComponent = script != 0 ? FormatString(R"(, {"first": 114, "second": {"m_FileID": 0, "m_PathID": %d}})", first + 3) : "";
    const std::string filter = script != 0 ? FormatString(R"(,
    {"pathID": %d, "class": "MonoBehaviour", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": %d}, "m_Enabled": 1, "m_Script": {"m_FileID": 0, "m_PathID": %d}}})",
                                                          first + 3, first, script)
                                           : "";
    // IDs count up from first: with 10, the game object is 10, the transform 11, the source 12 and
    // the filter 13. Callers must therefore space their speakers at least four apart. A clip of 0
    // writes a null reference.
    return FormatString(R"(
    {"pathID": %d, "class": "GameObject", "fields": {"m_Name": "%s", "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": %d}}, {"first": 82, "second": {"m_FileID": 0, "m_PathID": %d}}%s]}},
    {"pathID": %d, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": %d}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}},
    {"pathID": %d, "class": "AudioSource", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": %d}, "m_Enabled": 1, "m_audioClip": {"m_FileID": 0, "m_PathID": %d}, "m_PlayOnAwake": false, "m_Volume": 1.0, "Loop": true}})",
                        first, name, first + 1, first + 2, filterComponent.c_str(), first + 1, first, first + 2, first, clip) +
           filter;
}

// The numbers passed to SpeakerObjects refer to the objects written here: clip 1 and scripts 2 to
// 4. The generating and clip speakers get no clip. The fixed part ends with a comma and the last
// speaker has none after it, which keeps the JSON valid.
std::string Level(const std::string& tonePath)
{
    return FormatString(R"({"objects": [
    {"pathID": 1, "class": "AudioClip", "fields": {"m_Name": "Tone", "m_LoadType": 0, "m_Channels": 1, "m_Frequency": 22050, "m_BitsPerSample": 16, "m_Length": 1.0, "m_Resource": {"m_Source": "%s"}}},
    {"pathID": 2, "class": "MonoScript", "fields": {"m_Name": "HalvingFilter", "m_ClassName": "HalvingFilter", "m_Namespace": "", "m_AssemblyName": "%s"}},
    {"pathID": 3, "class": "MonoScript", "fields": {"m_Name": "ThrowingFilter", "m_ClassName": "ThrowingFilter", "m_Namespace": "", "m_AssemblyName": "%s"}},
    {"pathID": 4, "class": "MonoScript", "fields": {"m_Name": "GeneratingFilter", "m_ClassName": "GeneratingFilter", "m_Namespace": "", "m_AssemblyName": "%s"}},)",
                        tonePath.c_str(), kTestImage, kTestImage, kTestImage) +
           SpeakerObjects(10, "Halving Speaker", 2) + "," + SpeakerObjects(20, "Throwing Speaker", 3) + "," + SpeakerObjects(30, "Generating Speaker", 4, 0) + "," +
           SpeakerObjects(40, "Clip Speaker", 0, 0) + "\n]}\n";
}

class AudioScriptWorldEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const std::string assemblies = std::string("[\"QuorlEngine.dll\", \"") + kTestImage + "\"]";
        m_Bundle = scriptworld::WriteBundle("AudioScriptBundle", scriptworld::DemoBundleWith(assemblies, Level(WriteToneWav())));
        m_Home = std::make_unique<TemporaryHome>();
        // The images, the clock and the offline output are all put in place before the player
        // starts, so that its startup already runs with them.
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        AddScriptImageRegistration(&RegisterAudioScriptTestsImage);
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        AudioManager::SetSystemPreparation(&RenderOffline);
        scriptworld::StartPlayerInProcess(m_Bundle, "Runtime_Audio_Scripts_tests", &IgnoreStop);
        scriptworld::StepPlayerFrames(2, 0.02);
    }

    void TearDown() override
    {
        // The player stops before the temporary home goes away, as it may use that directory while
        // it runs.
        scriptworld::StopPlayerInProcess();
        m_Home.reset();
    }

private:
    fs::path m_Bundle;
    std::unique_ptr<TemporaryHome> m_Home;
};

// Registered during static initialization, so it is in place before the tests run. googletest owns
// the environment and deletes it.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new AudioScriptWorldEnvironment);

void RecordLine(const char* message, const char*, LogType, bool)
{
    std::lock_guard<std::mutex> guard(s_LinesMutex);
    s_Lines.push_back(message);
}
}

// Recorded after the samples are scaled, so a raised count means that the block is done.
void HalvingFilter::OnAudioFilterRead(VArrayOf<float>* data, int32_t channels)
{
    ScaleSamples(data, 0.5f);
    RecordCall(calls, data, channels);
}

// The first call halves the block and returns normally; each later one raises an exception. The
// count is read before RecordCall raises it, or the first call would not be recognized.
void ThrowingFilter::OnAudioFilterRead(VArrayOf<float>* data, int32_t channels)
{
    const bool first = calls.count.load() == 0;
    RecordCall(calls, data, channels);
    if (first)
    {
        ScaleSamples(data, 0.5f);
        return;
    }
    // Fills the block with full-scale samples before raising, so a test can tell whether a failed
    // call's output reaches the mix.
    for (int32_t i = 0; i < Vaxo::ArrayLength(data); ++i)
        Vaxo::ArrayAt<float>(data, i) = 1.0f;
    Vaxo::RaiseCoreException("InvalidOperationException", "the filter failed");
}

// Ignores its input and writes a constant 0.25, so its speaker can be heard without a clip.
void GeneratingFilter::OnAudioFilterRead(VArrayOf<float>* data, int32_t channels)
{
    for (int32_t i = 0; i < Vaxo::ArrayLength(data); ++i)
        Vaxo::ArrayAt<float>(data, i) = 0.25f;
    RecordCall(calls, data, channels);
}

// Matches the m_Name values from Level. It returns a reference and so has nothing to give back for
// an unknown name: it logs the failure and ends the process.
GameObject& FindSpeaker(const char* name)
{
    std::vector<Object*> gameObjects;
    Object::FindAllObjectsOfClass(GameObject::kClassID, gameObjects, false);
    for (Object* object : gameObjects)
        if (std::string(object->GetName()) == name)
            return *static_cast<GameObject*>(object);
    ADD_FAILURE() << "no speaker " << name;
    std::abort();
}

AudioSource& SourceOf(GameObject& speaker) { return *static_cast<AudioSource*>(speaker.FindComponentDerivedFrom(AudioSource::kClassID)); }

// Meant for speakers built with a script; "Clip Speaker" has no MonoBehaviour.
MonoBehaviour& FilterOf(GameObject& speaker) { return *static_cast<MonoBehaviour*>(speaker.FindComponentDerivedFrom(MonoBehaviour::kClassID)); }

void StepFrame() { scriptworld::StepPlayerFrames(1, 0.02); }

// Each block overwrites the one before, so the result is the first channel of the last block; with
// 0 blocks it is all zeros. The separate thread stands in for a mixer thread and makes the filters
// record offMainThread as true.
std::vector<float> RenderBlocksOnAnotherThread(int blocks)
{
    AudioKit::System& system = *GetAudioManager().GetFMODSystem();
    const unsigned int length = system.BlockLength();
    const int channels = system.OutputChannels();
    std::vector<float> block(static_cast<size_t>(length) * channels);
    std::thread mixer([&] {
        for (int i = 0; i < blocks; ++i)
            system.renderOffline(block.data(), length);
    });
    // The join must come before block is read, and it keeps the locals captured by reference alive
    // while the thread uses them.
    mixer.join();
    std::vector<float> left(length);
    // Samples are interleaved by channel: with two channels this takes 0, 2, 4 and so on.
    for (unsigned int i = 0; i < length; ++i)
        left[i] = block[static_cast<size_t>(i) * channels];
    return left;
}

// Old lines are cleared before the callback is registered, so counts cover just this capture. The
// list is shared, so a second capture made meanwhile would also empty the first one's lines.
AudioLogCapture::AudioLogCapture()
{
    std::lock_guard<std::mutex> guard(s_LinesMutex);
    s_Lines.clear();
    GlobalCallbacks::Get().logMessage.Register(&RecordLine);
}

AudioLogCapture::~AudioLogCapture() { GlobalCallbacks::Get().logMessage.Unregister(&RecordLine); }

// Counts lines, not occurrences: a line that holds the text twice adds 1. An empty text matches
// every line.
int AudioLogCapture::CountContaining(const std::string& text) const
{
    std::lock_guard<std::mutex> guard(s_LinesMutex);
    int count = 0;
    for (const std::string& line : s_Lines)
        count += line.find(text) != std::string::npos;
    return count;
}
}
