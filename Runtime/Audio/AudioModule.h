#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "Runtime/Objects/IAudio.h"

class IWWWStream;

// The audio module: forwards each slot of IAudio to the audio manager and the kit. Stateless.
class AudioModule : public IAudio
{
public:
    void SetListenerPaused(bool paused) override;
    void SetApplicationPaused(bool paused) override;
    void FixedUpdate() override;
    void Update() override;
    void StopPlayers() override;
    void UpdatePlayers() override;
    void VisitPlayersOnLoad() override;
    void NotifyPlayersFirst() override;
    void NotifyPlayersSecond() override;
    Object* CreateClipFromStream(IWWWStream* stream, const char* url, bool streaming, bool compressed, int32_t soundType,
                                 const std::function<void(Object*)>& announce) override;
    bool IsFormatSupported(const char* extension) override;
    AudioKit::DSP* GetOrCreateFilterDSP(AudioCustomFilter* filter) override;
    AudioCustomFilter* CreateCustomFilter(MonoBehaviour* behaviour) override;
    void DestroyCustomFilter(AudioCustomFilter* filter) override;
    AudioKit::DSP* GetFilterDSP(AudioCustomFilter* filter) override;
    int SetFilterBypass(AudioKit::DSP* dsp, bool bypass) override;
    void ApplyManagerPostLoad(int mode) override;
    bool SelectOutputDriver(const AudioKit::Guid* identifier) override;
    void SetPreferredOutputDevice(const AudioKit::Guid* identifier) override;
    int GetOutputDriverCount() override;
    Object* CreateClipFromDownloadedBytes(const uint8_t* bytes, size_t length, const char* url, int32_t audioType) override;
};

class AudioClip;

// A clip playing a download through its stream (made under the audio label; destroyed with the
// clip, or at once when no clip can be made). The download's owner hears of the clip before the
// clip's sound first opens. The sound type is the kit's (0: from the URL's extension).
AudioClip* CreateClipFromStream(IWWWStream* stream, const char* url, bool streaming, bool compressed, int32_t soundType,
                                const std::function<void(Object*)>& announce);
// The clip of a completed download's bytes (copied), decoded whole: what the audio-clip download
// handler's clip maker asks the module for. Null when the bytes cannot be played.
AudioClip* CreateClipFromDownloadedBytes(const uint8_t* bytes, size_t length, const std::string& url, int32_t audioType);

// Adds the module's creation (engine initialisation) and release (engine cleanup) to the module
// lifecycle callbacks.
void RegisterAudioModule();
