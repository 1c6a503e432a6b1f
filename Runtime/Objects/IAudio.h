#pragma once
#include <cstdint>

// The audio module as the core sees it (GetAudioModule answers null when audio is not part of the
// build). The slot order is fixed.
class AudioClip;
class AudioCustomFilter;
class MonoBehaviour;
class WWW;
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
    virtual AudioClip* CreateClipFromWWW(WWW& www, bool stream, bool compressed, int32_t soundType) = 0;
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

protected:
    ~IAudio() = default;
};
