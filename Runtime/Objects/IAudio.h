#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

// The audio module as the core sees it (GetAudioModule answers null when audio is not part of the
// build). The slot order is fixed.
class AudioCustomFilter;
class IWWWStream;
class MonoBehaviour;
class Object;
namespace AudioKit { class DSP; struct Guid; }

class IAudio
{
public:
    virtual void SetListenerPaused(bool paused) = 0;
    virtual void SetApplicationPaused(bool paused) = 0;
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void StopPlayers() = 0;
    virtual void UpdatePlayers() = 0;
    virtual void VisitPlayersOnLoad() = 0;
    virtual void NotifyPlayersFirst() = 0;
    virtual void NotifyPlayersSecond() = 0;
    // A clip playing a download through its stream, which the module owns from then on (made
    // under the audio label); the download's owner hears of the clip before its sound first opens.
    // Null when no clip can be made.
    virtual Object* CreateClipFromStream(IWWWStream* stream, const char* url, bool streaming, bool compressed, int32_t soundType,
                                         const std::function<void(Object*)>& announce) = 0;
    virtual bool IsFormatSupported(const char* extension) = 0;
    virtual AudioKit::DSP* GetOrCreateFilterDSP(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateCustomFilter(MonoBehaviour* behaviour) = 0;
    virtual void DestroyCustomFilter(AudioCustomFilter* filter) = 0;
    virtual AudioKit::DSP* GetFilterDSP(AudioCustomFilter* filter) = 0;
    virtual int SetFilterBypass(AudioKit::DSP* dsp, bool bypass) = 0;
    virtual void ApplyManagerPostLoad(int mode) = 0;
    virtual bool SelectOutputDriver(const AudioKit::Guid* identifier) = 0;
    virtual void SetPreferredOutputDevice(const AudioKit::Guid* identifier) = 0;
    virtual int GetOutputDriverCount() = 0;
    // The clip of a completed download's bytes (copied), decoded whole, or null.
    virtual Object* CreateClipFromDownloadedBytes(const uint8_t* bytes, size_t length, const char* url, int32_t audioType) = 0;

protected:
    ~IAudio() = default;
};
