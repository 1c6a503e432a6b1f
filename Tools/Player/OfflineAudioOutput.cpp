/*
 * Hands the audio manager a function that picks the system's output, and renders the offline mix
 * at each frame end. MixDueSamples compares the elapsed time with the samples already mixed,
 * renders the difference and passes it to WriteCapture. These steps share s_Mix. The offline mix
 * has to be chosen before the two functions that test its flag are called.
 */
#include "Tools/Player/OfflineAudioOutput.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "QuorlModules.h"
#if QUORL_WITH_AUDIO
#include "Platform/App/VideoBackend.h"
#include "Platform/AudioKit/SdlAudioAhead.h"
#include "Platform/AudioKit/System.h"
#include "Platform/AudioKit/WavFileWriter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Tools/Player/FrameEndActions.h"

namespace
{
struct OfflineMix
{
    std::string capturePath;
    AudioKit::WavFileWriter capture;
    // Once set it stays set: the error is printed once, and later blocks are mixed but not
    // written.
    bool captureFailed = false;
    // Real time since start-up at the first frame mixed, and the frames mixed since.
    double startTime = -1.0;
    uint64_t framesMixed = 0;
    std::vector<float> block;
    bool offline = false;
};

OfflineMix s_Mix;

void ChooseOfflineOutput(AudioKit::System& system)
{
    system.setOutput(AudioKit::OUTPUTTYPE_OFFLINE);
}

void ChooseNoSoundOutput(AudioKit::System& system)
{
    system.setOutput(AudioKit::OUTPUTTYPE_NOSOUND);
}

void WriteCapture(AudioKit::System& system, const float* samples, uint64_t frames)
{
    if (s_Mix.capturePath.empty() || s_Mix.captureFailed)
        return;
    // The file is opened with the first block, when the system's rate and channel count can be
    // asked for.
    if (!s_Mix.capture.IsOpen() && !s_Mix.capture.Open(s_Mix.capturePath, system.OutputRate(), system.OutputChannels()))
        s_Mix.captureFailed = true;
    else if (!s_Mix.capture.Append(samples, frames))
        s_Mix.captureFailed = true;
    if (s_Mix.captureFailed)
        ErrorString("The mix could not be written to '" + s_Mix.capturePath + "'; the rest of the run is not captured.");
}

void MixDueSamples()
{
    AudioManager* manager = GetAudioManagerPtr();
    AudioKit::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
    TimeManager* time = TimeManager::Get();
    if (system == nullptr || !system->IsOffline() || time == nullptr)
        return;
    const double now = time->GetRealtimeSinceStartup();
    if (s_Mix.startTime < 0.0)
        s_Mix.startTime = now;
    // Counted from the start, not per frame, so rounding does not add up: at 44100 Hz and 0.016 s
    // a frame, 706 samples are due, then 1411, so the second block holds 705.
    const uint64_t due = static_cast<uint64_t>(std::llround((now - s_Mix.startTime) * system->OutputRate()));
    if (due <= s_Mix.framesMixed)
        return;
    const uint64_t frames = due - s_Mix.framesMixed;
    s_Mix.block.resize(static_cast<size_t>(frames) * system->OutputChannels());
    // On failure framesMixed stays put, and the next frame asks for the missed samples again.
    if (system->renderOffline(s_Mix.block.data(), static_cast<unsigned int>(frames)) != AudioKit::OK)
        return;
    s_Mix.framesMixed = due;
    WriteCapture(*system, s_Mix.block.data(), frames);
}
}

void MixAudioOffline()
{
    s_Mix.offline = true;
    AudioManager::SetSystemPreparation(&ChooseOfflineOutput);
    AddFrameEndAction(&MixDueSamples);
}

void PlayAudioToNoDevice()
{
    if (!s_Mix.offline)
        AudioManager::SetSystemPreparation(&ChooseNoSoundOutput);
}

void StartAudioDeviceAhead()
{
    if (!s_Mix.offline)
        CallWhenVideoBackendStarts(&AudioKit::StartSdlAudioAhead);
}

bool CaptureAudioTo(const std::string& path)
{
    // Opening for writing creates or empties the file, so a bad path is refused here and not at
    // the first block.
    FILE* probe = std::fopen(path.c_str(), "wb");
    if (probe == nullptr)
        return false;
    std::fclose(probe);
    s_Mix.capturePath = path;
    MixAudioOffline();
    return true;
}
#else
// A build without the audio module has no mix to render or capture.
void MixAudioOffline() {}
void PlayAudioToNoDevice() {}
void StartAudioDeviceAhead() {}

bool CaptureAudioTo(const std::string&)
{
    return false;
}
#endif
