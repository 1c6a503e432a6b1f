#pragma once
#include <cstdint>
#include <vector>

#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/PPtr.h"

class AudioClip;

// The mixer group a source may play into. The mixer is not part of this program: the reference is
// only stored and read back.
struct AudioMixerGroupReference
{
    static const char* GetClassNameStatic() { return "AudioMixerGroup"; }
};

// The component that plays sound: its clip on one main voice, further clips as one-shots. Voices
// are created paused and started by the audio manager's next frame update (at a scheduled DSP
// time when asked); every setting change reaches every voice at once. Its voices play in its own
// dry group, under its wet group (its filters), routed to one of the manager's output groups.
class AudioSource : public AudioBehaviour
{
    QUORL_DECLARE_OBJECT_CLASS(AudioSource, AudioBehaviour, 82)
    QUORL_DECLARE_TRANSFER()

public:
    enum RolloffMode
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };

    explicit AudioSource(MemoryLabel label);
    ~AudioSource() override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void Update() override;
    void FixedUpdate() override;

    // Start time in seconds: 0 at the next frame update, positive an absolute DSP time that does
    // not count paused time, negative a delay from then.
    void Play(double startTime);
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    void Pause();
    bool IsPlaying() const;

    AudioClip* GetClip() const;
    void SetClip(AudioClip* clip);
    float GetTime() const;
    void SetTime(float seconds);
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    void SetPriority(int priority);
    void SetDopplerLevel(float level);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop);
    void SetMute(bool mute);
    void SetSpatialize(bool spatialize);
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    int GetRolloffMode() const { return m_RolloffMode; }
    const AnimationCurve& GetCustomRolloffCurve() const { return m_RolloffCustomCurve; }
    AnimationCurve& GetPanLevelCurve() { return m_PanLevelCustomCurve; }
    AnimationCurve& GetReverbZoneMixCurve() { return m_ReverbZoneMixCustomCurve; }
    void SetBypassEffects(bool bypass) { m_BypassEffects = bypass; RouteOutput(); }
    void SetBypassListenerEffects(bool bypass) { m_BypassListenerEffects = bypass; RouteOutput(); }
    void SetIgnoreListenerVolume(bool ignore) { m_IgnoreListenerVolume = ignore; RouteOutput(); }

    void ApplyAllParameters();
    // The kit ended one of the source's voices.
    void OnChannelEnded(const SoundChannel& channel);
    void UpdatePauseState();
    // Switches the source's filters off while every voice is virtual (when the manager
    // virtualizes effects); forced switches them on otherwise.
    void UpdateEffectActivity(bool forced);
    // Moves the game object's filter DSPs into the wet group, in component order.
    void AttachFilters();
    static void InitializeClass();

    // Spatialization: the engine's distance attenuation at distance d, and the kit's 3D rolloff
    // callback that hands it to every 3D voice.
    float EvaluateRolloff(float distance) const;
    // The rolloff at the distance, or what the spatializer's attenuation callback makes of it.
    float GetDistanceGain(float distance) const;
    AudioKit::DSP* GetSpatializerDSP() const { return m_SpatializerDSP; }
    static float RolloffCallback(AudioKit::Channel* channel, float distance);
    // The room level (mB) of a reverb send level in [0, 1.1].
    static int ReverbRoomLevel(float level);
    // The custom curve that stands for the attenuation of version 1 data.
    static void BuildOldRolloffCurve(AnimationCurve& curve, float volume, float rolloffFactor, float minVolume, float maxVolume, float maxDistance);
    void UpdateAll3D();

    // Called by the manager's frame update for a source scheduled by Play.
    void StartScheduled();
    void ReleaseKitObjects();

    SoundChannel GetMainChannel() const { return m_Channel; }
    AudioKit::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    AudioKit::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    uint32_t GetPendingStartSample() const { return m_PendingStartSample; }

    IntrusiveListNode<AudioSource> m_EnabledNode;
    IntrusiveListNode<AudioSource> m_PlayingNode;
    IntrusiveListNode<AudioSource> m_ScheduledNode;
    double m_ScheduledStartTime = 0.0;
    bool m_HasScheduledStartDelay = false;
    bool m_HasScheduledEndDelay = false;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    struct OneShot
    {
        explicit OneShot(const SoundChannel& voice) : node(this), channel(voice) {}
        IntrusiveListNode<OneShot> node;
        SoundChannel channel;
    };

    template<class TransferVisitor>
    void UpgradeOldData(TransferVisitor& transfer);
    bool CanPlay();
    void EnsureGroups();
    void ReleaseGroups();
    void RouteOutput();
    AudioKit::ChannelGroup* TargetGroup() const;
    float DistanceToListener(const Vector3f& position) const;
    bool AllVoicesVirtual() const;
    void UpdateDistanceLowPass(float distance);
    void UpdateChannel3D(SoundChannelInstance& instance, const Vector3f& position, const Vector3f& velocity);
    void UpdateSpatializer(float spatialBlend, float spread, float stereoPan, float reverbLevel);
    // Makes the spatializer named by the settings when spatializing is on; false without one.
    bool EnsureSpatializer();
    void ReleaseSpatializer();
    // Without a clip: plays the game object's first filter as the main voice; false when it cannot.
    bool PlayGenerator();
    bool HasSomethingToPlay();
    void ForgetGenerator();
    float CurveValue(const AnimationCurve& curve, float distance) const;
    // Runs apply(instance) on the main voice, then on every one-shot voice that lives.
    template<class Apply>
    void ForEachVoice(Apply apply) const;
    void FreeOneShots(const SoundChannel* onlyOf);
    void ShiftScheduledDelays(uint64_t pausedTicks);

    PPtr<AudioMixerGroupReference> m_OutputAudioMixerGroup;
    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_Spatialize = false;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan2D = 0.0f;
    int32_t m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;
    AnimationCurve m_ReverbZoneMixCustomCurve;

    IntrusiveList<OneShot> m_OneShots;
    SoundChannel m_Channel;
    AudioKit::ChannelGroup* m_DryGroup = nullptr;
    AudioKit::ChannelGroup* m_WetGroup = nullptr;
    // The spatializer plug-in's instance and the record it reads (owned by the instance).
    AudioKit::DSP* m_SpatializerDSP = nullptr;
    // The filter DSP a clip-less source plays as its generator.
    AudioKit::DSP* m_PlayingDSP = nullptr;
    struct SpatializerData* m_SpatializerData = nullptr;
    bool m_IgnoreListenerVolume = false;
    bool m_IgnoreListenerPause = false;
    int32_t m_UpdateMode = 0;
    Vector3f m_LastPosition;
    uint64_t m_PauseStartDSPClock = 0;
    bool m_PauseStarted = false;
    uint32_t m_PendingStartSample = 0;
    bool m_UserPaused = true;
    bool m_UpgradedFromOldData = false;
};
