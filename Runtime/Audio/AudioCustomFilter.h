#pragma once
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Objects/ScriptingTypes.h"

class AudioListener;
class AudioSource;
class MonoBehaviour;

// A script component's OnAudioFilterRead as a kit DSP: the DSP's read callback runs on the kit's
// mixer thread, hands each block to the script as a managed float array and copies the script's
// result back. The DSP starts bypassed; the component's enabled state sets the bypass.
class AudioCustomFilter
{
public:
    explicit AudioCustomFilter(MonoBehaviour* behaviour);
    virtual ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Creates the DSP when there is none (nothing when audio is off).
    void Init();
    AudioKit::DSP* GetOrCreateDSP();
    AudioKit::DSP* GetDSP() const { return m_DSP; }
    // Stops a source that plays the filter as its generator first.
    void ReleaseDSP();
    // Across a sound-system restart: the bypass of the old DSP is given to the next one.
    void ReleaseDSPKeepingBypass();

    MonoBehaviour* GetBehaviour() const { return m_Behaviour; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetListener(AudioListener* listener) { m_Listener = listener; }
    AudioListener* GetListener() const { return m_Listener; }
    bool IsInCallback() const { return m_InCallback; }

    // The kit's read callback (mixer thread).
    static AudioKit::Result ReadCallback(AudioKit::DSPState* state, float* in, float* out, unsigned int length, int inChannels, int outChannels);

private:
    void Filter(const float* in, float* out, unsigned int length, int inChannels, int outChannels);

    ManagedDomainPtr m_Domain = nullptr;
    AudioKit::DSP* m_DSP = nullptr;
    MonoBehaviour* m_Behaviour;
    bool m_InCallback = false;
    bool m_SavedBypassState = false;
    bool m_RestoreBypass = false;
    AudioSource* m_PlayingSource = nullptr;
    AudioListener* m_Listener = nullptr;
};

// The interleaved copy from a script's block into the kit's output: per frame the channels both
// layouts have, the output's other channels zeroed.
void CopyFilteredFrames(const float* from, int fromChannels, float* to, int toChannels, unsigned int frames);
