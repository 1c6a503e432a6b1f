#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/GlobalGameManager.h"

class GameObject;
class SharedDownloadStream;
class AudioListener;
class AudioScriptBufferCache;
class AudioSource;
class SoundManager;
struct PluginEffectDescription;
struct PluginEffectHandle;

// The project's audio settings and the owner of the kit system, the master and four output
// groups, the master DSP and the sound manager. Main thread only; the kit calls back into it from
// its own threads only for memory, files and the master DSP.
class AudioManager : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(AudioManager, GlobalGameManager, 11)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int kManagerTableSlot = 3;

    // Where a listener, source or zone does its 3D work.
    enum AudioUpdateMode
    {
        kAudioUpdateFixedStep = 1,
        kAudioUpdateFrame = 2,
    };

    explicit AudioManager(MemoryLabel label);
    ~AudioManager() override;

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;

    bool StartSoundSystem();
    void StopSoundSystem();
    void RestartSoundSystem();
    void UpdateFrame();
    void UpdateFixedStep();

    void SetListenerPaused(bool paused);
    void SetApplicationPaused(bool paused);
    bool IsAudioPaused(bool ignoreListenerPause) const;
    uint64_t GetDSPClock() const;
    uint64_t GetPausedDSPTime() const { return m_PausedDSPTime; }

    void AddListener(IntrusiveListNode<AudioListener>& node) { m_Listeners.PushBack(node); }
    void RemoveListener(IntrusiveListNode<AudioListener>& node) { node.RemoveFromList(); }
    AudioListener* GetCurrentListener() const;
    // Enabled sources (those that may own kit objects), sources whose voices play, and sources
    // waiting for the next frame update to start.
    void AddSource(IntrusiveListNode<AudioSource>& node) { m_Sources.PushBack(node); }
    void AddPlayingSource(IntrusiveListNode<AudioSource>& node);
    void ScheduleSource(AudioSource& source, double startTime);
    int GetOutputSampleRate() const;
    void SetListenerAttributes(const AudioKit::Vector& position, const AudioKit::Vector& velocity, const AudioKit::Vector& forward, const AudioKit::Vector& up);
    static AudioUpdateMode GetAudioUpdateMode(const GameObject& gameObject);

    int GetOutputDriverCount();
    bool SelectOutputDriver(const AudioKit::Guid* identifier);
    void SetPreferredOutputDevice(const AudioKit::Guid* identifier);

    AudioKit::System* GetFMODSystem() const { return m_FMODSystem; }
    // Null before a successful start-up and after a stop.
    SoundManager* GetSoundManager() const { return m_SoundManager; }
    AudioKit::ChannelGroup* GetChannelGroup_FMODMaster() const { return m_ChannelGroup_FMODMaster; }
    AudioKit::ChannelGroup* GetChannelGroup_FX_IgnoreVolume() const { return m_ChannelGroup_FX_IgnoreVol; }
    AudioKit::ChannelGroup* GetChannelGroup_FX_UseVolume() const { return m_ChannelGroup_FX_UseVol; }
    AudioKit::ChannelGroup* GetChannelGroup_NoFX_IgnoreVolume() const { return m_ChannelGroup_NoFX_IgnoreVol; }
    AudioKit::ChannelGroup* GetChannelGroup_NoFX_UseVolume() const { return m_ChannelGroup_NoFX_UseVol; }

    bool IsAudioDisabled() const { return m_DisableAudio; }
    float GetVolume() const { return m_Volume; }
    float GetRolloffScale() const { return m_RolloffScale; }
    float GetDopplerFactor() const { return m_DopplerFactor; }
    int32_t GetSpeakerMode() const { return m_SpeakerMode; }
    int32_t GetSampleRate() const { return m_SampleRate; }
    int32_t GetDSPBufferSize() const { return m_DSPBufferSize; }
    int32_t GetVirtualVoiceCount() const { return m_VirtualVoiceCount; }
    int32_t GetRealVoiceCount() const { return m_RealVoiceCount; }
    bool GetVirtualizeEffects() const { return m_VirtualizeEffects; }
    const EngineString& GetSpatializerPlugin() const { return m_SpatializerPlugin; }
    // The speaker mode the running system was started with.
    int32_t GetActiveSpeakerMode() const { return m_Active.speakerMode; }
    const std::string& GetLastErrorText() const { return m_LastErrorText; }
    int GetLastErrorCode() const { return m_LastErrorCode; }

    // Start-up steps: a failed one logs its own text followed by the kit's and fails start-up.
    bool CheckStartupResult(AudioKit::Result result, const char* stepText);
    // The kit's system callback (device list changes); public for the kit's function pointer.
    static AudioKit::Result SystemCallback(AudioKit::System* system, AudioKit::SystemCallbackType type, void* data1, void* data2);
    void NotifyConfigurationChanged();
    void MarkConfigurationChanged() { m_ConfigurationChanged = true; }

    // Called on every new kit system right after its creation, before it is configured: tests
    // choose the offline output and the driver list here. Null for none.
    typedef void (*SystemPreparation)(AudioKit::System& system);
    static void SetSystemPreparation(SystemPreparation preparation);

    // A kit sound reading a download as it arrives (AudioManagerStreams.cpp): streamed, kept
    // compressed or decoded whole as the flags ask. Null without a system or when the kit fails,
    // whose text and code then become the last error.
    AudioKit::Sound* CreateStreamSound(SharedDownloadStream* stream, int32_t soundType, int32_t channels, int32_t frequency, bool streaming, bool compressed);
    // An endless mono 16-bit 22050 Hz stream whose samples come from read; null and the last
    // error set as above.
    AudioKit::Sound* CreatePCMReaderSound(AudioKit::SoundPCMReadCallback read);

    // The effects the registered native plug-ins publish (AudioManagerPluginEffects.cpp): one entry
    // per effect name, the first plug-in to publish a name winning; entries of effects no longer
    // published are dropped (their running instances keep their descriptions).
    const std::vector<PluginEffectHandle*>& RefreshPluginEffects();
    void CollectSpatializers(std::vector<PluginEffectHandle*>& spatializers);
    // The spatializer named by the settings; null when none is named or found.
    PluginEffectHandle* FindSpatializerPlugin();

    // The managed arrays of script filters and script PCM readers, made on first demand (main
    // thread). The kit's threads only look: null before the first refresh.
    AudioScriptBufferCache* GetScriptBufferCache();
    AudioScriptBufferCache* FindScriptBufferCache() const { return m_ScriptBufferCache.load(std::memory_order_acquire); }
    // Makes the cache when missing and sizes its arrays for the running output; the audio module
    // runs it once the engine's managers (scripting among them) have started, the manager after
    // each start of the sound system.
    void RefreshScriptBufferCache();

private:
    AudioKit::Sound* CreateSoundOrKeepError(const char* name, AudioKit::Mode mode, AudioKit::CreateSoundExInfo& info);
    struct Configuration
    {
        int32_t speakerMode = 2;
        // What the settings asked for; a device may have lowered speakerMode. Post-load compares
        // this one, so a lowered mode does not restart the system at every load.
        int32_t requestedSpeakerMode = 2;
        int32_t sampleRate = 0;
        int32_t dspBufferSize = 0;
        int32_t virtualVoiceCount = 512;
        int32_t realVoiceCount = 32;
        bool virtualizeEffects = false;
    };

    bool CreateSystem();
    bool ConfigureOutput();
    bool BuildGroupTree();
    bool CreateMasterDSP();
    void RerouteSFXReverb();
    void RefreshHostRecord();
    void UpdatePauseState();
    void StartScheduledSources();
    void ApplyRuntimeSettings();
    Configuration SettingsAsConfiguration() const;
    bool SameOutputConfiguration(const Configuration& other) const;
    AudioKit::Result HandleDeviceListChanged();
    void ClearPluginEffects();

    float m_Volume;
    float m_RolloffScale;
    float m_DopplerFactor;
    int32_t m_SpeakerMode;
    int32_t m_SampleRate;
    int32_t m_DSPBufferSize;
    int32_t m_VirtualVoiceCount;
    int32_t m_RealVoiceCount;
    EngineString m_SpatializerPlugin;
    bool m_DisableAudio;
    bool m_VirtualizeEffects;

    float m_RuntimeVolume = 1.0f;
    bool m_ListenerPaused = false;
    bool m_ApplicationPaused = false;
    IntrusiveList<AudioListener> m_Listeners;
    IntrusiveList<AudioSource> m_Sources;
    IntrusiveList<AudioSource> m_PlayingSources;
    IntrusiveList<AudioSource> m_ScheduledSources;
    AudioKit::System* m_FMODSystem = nullptr;
    SoundManager* m_SoundManager = nullptr;
    AudioKit::ChannelGroup* m_ChannelGroup_FMODMaster = nullptr;
    AudioKit::ChannelGroup* m_ChannelGroup_FX_IgnoreVol = nullptr;
    AudioKit::ChannelGroup* m_ChannelGroup_FX_UseVol = nullptr;
    AudioKit::ChannelGroup* m_ChannelGroup_NoFX_IgnoreVol = nullptr;
    AudioKit::ChannelGroup* m_ChannelGroup_NoFX_UseVol = nullptr;
    uint32_t m_DeviceCapabilities = 0;
    int32_t m_DeviceSpeakerMode = 2;
    Configuration m_Active;
    std::string m_LastErrorText;
    int m_LastErrorCode = 0;
    uint64_t m_PausedDSPTime = 0;
    uint64_t m_PauseStartDSPClock = 0;
    // Kept apart from the clock value: a pause may begin at DSP clock 0.
    bool m_PauseStarted = false;
    int32_t m_DefaultDSPBufferLength = 0;
    bool m_ConfigurationChanged = false;
    bool m_DeviceWasChanged = false;
    bool m_ResetRequested = false;
    int32_t m_NotificationDepth = 0;
    AudioKit::DSP* m_MasterDSP = nullptr;
    PluginEffectDescription* m_MasterDSPDescription = nullptr;
    AudioKit::Guid m_PreferredOutputDevice = {};
    AudioKit::Guid m_SelectedOutputDriver = {};
    // What the last driver selection's failing kit call answered (OK when no driver matched).
    AudioKit::Result m_LastSelectionResult = AudioKit::OK;
    // Written by the main thread only; the mixer thread reads it once a filter runs.
    std::atomic<AudioScriptBufferCache*> m_ScriptBufferCache { nullptr };
    std::vector<PluginEffectHandle*> m_PluginEffects;
};

// The manager of ManagerTable slot 3; GetAudioManagerPtr answers null before the table holds it.
AudioManager& GetAudioManager();
AudioManager* GetAudioManagerPtr();
