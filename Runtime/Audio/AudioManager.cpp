#include "Runtime/Audio/AudioManager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Platform/AudioKit/AudioKit.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Audio/AudioFileCallbacks.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/AudioMemoryCallbacks.h"
#include "Runtime/Audio/AudioScriptBufferCache.h"
#include "Runtime/Audio/MasterDSP.h"
#include "Runtime/Audio/PluginEffect.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(AudioManager)

namespace
{
constexpr ClassID kRigidbodyClassID = 54;
constexpr TransferMetaFlags kVolumeFlags = static_cast<TransferMetaFlags>(0x800);
constexpr unsigned int kStreamBufferBytes = 64000;
constexpr int kMaxInputChannels = 8;
constexpr int kDefaultBlockAlign = -1;
constexpr uint32_t kHostFlagPlaying = 1;
constexpr uint32_t kHostFlagPaused = 2;
constexpr int kDriverNameLength = 64;
constexpr int kMaxNestedNotifications = 2;

AudioManager::SystemPreparation s_SystemPreparation = nullptr;

float ClampFloat(float value, float high)
{
    return value < 0.0f ? 0.0f : std::min(value, high);
}

int32_t ClampInt(int32_t value, int32_t low, int32_t high)
{
    return std::clamp(value, low, high);
}

bool SameGuid(const AudioKit::Guid& a, const AudioKit::Guid& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// The phone's audio session: recording, or exclusive music, or sharing.
AudioKit::IOSOutputData MakeOutputSessionData()
{
    bool prepareForRecording = false;
    bool overrideMusic = false;
    if (const PlayerSettings* settings = PlayerSettings::GetIfExists())
    {
        prepareForRecording = settings->prepareIOSForRecording;
        overrideMusic = settings->overrideIPodMusic;
    }
    AudioKit::IOSOutputData data = {};
    data.sessionCategory = prepareForRecording ? 4 : (overrideMusic ? 2 : 1);
    data.forceSpeakerOutput = false;
    data.mixWithOthers = !overrideMusic;
    return data;
}
}

AudioManager& GetAudioManager()
{
    return *static_cast<AudioManager*>(GetManagerTable().Get(AudioManager::kManagerTableSlot));
}

AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerTable().GetRaw(AudioManager::kManagerTableSlot));
}

void AudioManager::SetSystemPreparation(SystemPreparation preparation)
{
    s_SystemPreparation = preparation;
}

AudioManager::AudioManager(MemoryLabel label)
    : GlobalGameManager(label)
{
    ResetToDefaults();
}

AudioManager::~AudioManager() = default;

AudioScriptBufferCache* AudioManager::GetScriptBufferCache()
{
    AudioScriptBufferCache* cache = m_ScriptBufferCache.load(std::memory_order_acquire);
    if (cache == nullptr)
    {
        cache = QUORL_NEW(AudioScriptBufferCache, kMemAudio);
        m_ScriptBufferCache.store(cache, std::memory_order_release);
    }
    return cache;
}

void AudioManager::RefreshScriptBufferCache()
{
    AudioScriptBufferCache* cache = m_ScriptBufferCache.load(std::memory_order_acquire);
    if (cache == nullptr)
        GetScriptBufferCache();
    else
        cache->Refresh();
}

void AudioManager::ResetToDefaults()
{
    m_Volume = 1.0f;
    m_RolloffScale = 1.0f;
    m_DopplerFactor = 1.0f;
    m_SpeakerMode = AudioKit::SPEAKERMODE_STEREO;
    m_SampleRate = 0;
    m_DSPBufferSize = 0;
    m_VirtualVoiceCount = 512;
    m_RealVoiceCount = 32;
    m_SpatializerPlugin = "";
    m_DisableAudio = false;
    m_VirtualizeEffects = true;
}

void AudioManager::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = ClampFloat(m_Volume, 1.0f);
    m_RolloffScale = ClampFloat(m_RolloffScale, 10.0f);
    m_DopplerFactor = ClampFloat(m_DopplerFactor, 10.0f);
    m_SpeakerMode = ClampInt(m_SpeakerMode, 1, 7);
    m_SampleRate = ClampInt(m_SampleRate, 0, 96000);
    m_DSPBufferSize = ClampInt(m_DSPBufferSize, 0, 8192);
    m_VirtualVoiceCount = ClampInt(m_VirtualVoiceCount, 1, 4095);
    m_RealVoiceCount = ClampInt(m_RealVoiceCount, 1, 255);
}

template<class TransferVisitor>
void AudioManager::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Volume, "m_Volume", kVolumeFlags);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_SpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_SampleRate, "m_SampleRate");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_VirtualVoiceCount, "m_VirtualVoiceCount");
    transfer.Transfer(m_RealVoiceCount, "m_RealVoiceCount");
    transfer.Transfer(m_SpatializerPlugin, "m_SpatializerPlugin");
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
    transfer.Transfer(m_VirtualizeEffects, "m_VirtualizeEffects");
    transfer.Align();
}

QUORL_IMPLEMENT_TRANSFER(AudioManager)

void AudioManager::CleanupBeforeDelete()
{
    while (AudioListener* listener = GetCurrentListener())
        RemoveListener(listener->GetListenerNode());
    StopSoundSystem();
    for (IntrusiveList<AudioSource>* list : {&m_Sources, &m_PlayingSources, &m_ScheduledSources})
        while (!list->IsEmpty())
            list->First()->RemoveFromList();
    if (m_FMODSystem != nullptr)
        AUDIO_KIT_CHECK(m_FMODSystem->release());
    m_FMODSystem = nullptr;
    QUORL_DELETE(m_ScriptBufferCache.exchange(nullptr), kMemAudio);
    ReleasePluginEffectDescription(m_MasterDSPDescription);
    m_MasterDSPDescription = nullptr;
    ClearPluginEffects();
    Super::CleanupBeforeDelete();
}

bool AudioManager::CheckStartupResult(AudioKit::Result result, const char* stepText)
{
    if (result == AudioKit::OK)
        return true;
    m_LastErrorText = AudioKit::GetErrorString(result);
    m_LastErrorCode = result;
    ErrorString(std::string(stepText) + m_LastErrorText);
    return false;
}

bool AudioManager::CreateSystem()
{
    InstallAudioKitMemoryCallbacks();
    if (!CheckStartupResult(AudioKit::System_Create(&m_FMODSystem), "FMOD failed to initialize ... "))
        return false;
    if (s_SystemPreparation != nullptr)
        s_SystemPreparation(*m_FMODSystem);
    AUDIO_KIT_CHECK(m_FMODSystem->setFileSystem(&AudioFileOpen, &AudioFileClose, &AudioFileRead, &AudioFileSeek, kDefaultBlockAlign));
    return true;
}

bool AudioManager::StartSoundSystem()
{
    if (m_DisableAudio)
        return false;
    const std::string debugLevel = GetCommandLineArgValue("fmoddebuglevel");
    if (!debugLevel.empty())
        AudioKit::Debug_SetLevel(static_cast<unsigned int>(std::atoi(debugLevel.c_str())));
    if (m_FMODSystem == nullptr && !CreateSystem())
        return false;
    unsigned int version = 0;
    AUDIO_KIT_CHECK(m_FMODSystem->getVersion(&version));
    if (!ConfigureOutput())
        return false;
    if (!CheckStartupResult(m_FMODSystem->setStreamBufferSize(kStreamBufferBytes, AudioKit::TIMEUNIT_RAWBYTES), "FMOD failed to initialize ... "))
        return false;
    if (!CheckStartupResult(m_FMODSystem->setCallback(&AudioManager::SystemCallback), "FMOD failed to setup system callbacks ... "))
        return false;
    // Distance attenuation is the sources' own.
    if (!CheckStartupResult(m_FMODSystem->set3DRolloffCallback(&AudioSource::RolloffCallback), "FMOD failed to setup channel callbacks ... "))
        return false;
    if (!CheckStartupResult(m_FMODSystem->getMasterChannelGroup(&m_ChannelGroup_FMODMaster), "FMOD failed to setup channel groups ... "))
        return false;
    RefreshHostRecord();
    GetPluginHostRecord().dspTick.store(GetDSPClock(), std::memory_order_relaxed);
    if (!CreateMasterDSP() || !BuildGroupTree())
        return false;
    RerouteSFXReverb();
    m_SoundManager = QUORL_NEW(SoundManager, kMemAudio, m_FMODSystem);
    // The DSP buffer or the channel counts may differ from the last start.
    if (AudioScriptBufferCache* cache = m_ScriptBufferCache.load(std::memory_order_acquire))
        cache->Refresh();
    m_Listeners.ForEach([](AudioListener& listener) {
        listener.AttachFilters();
        return true;
    });
    return true;
}

bool AudioManager::ConfigureOutput()
{
    int driverCount = 0;
    if (!CheckStartupResult(m_FMODSystem->getNumDrivers(&driverCount), "FMOD failed to get number of drivers ... "))
        return false;
    if (driverCount == 0 &&
        !CheckStartupResult(m_FMODSystem->setOutput(AudioKit::OUTPUTTYPE_NOSOUND), "FMOD failed to initialize nosound device ... "))
        return false;

    int driver = 0;
    AudioKit::Capabilities caps = AudioKit::CAPS_NONE;
    AudioKit::SpeakerMode deviceSpeakerMode = AudioKit::SPEAKERMODE_STEREO;
    AudioKit::Result result = m_FMODSystem->getDriver(&driver);
    if (result == AudioKit::OK)
        result = m_FMODSystem->getDriverCaps(driver, &caps, nullptr, nullptr, &deviceSpeakerMode);
    if (!CheckStartupResult(result, "FMOD failed to get driver capabilities ... "))
        return false;
    m_DeviceCapabilities = caps;
    m_DeviceSpeakerMode = deviceSpeakerMode;

    m_Active = SettingsAsConfiguration();
    if (m_DeviceSpeakerMode < m_SpeakerMode && m_SpeakerMode != AudioKit::SPEAKERMODE_PROLOGIC)
        m_Active.speakerMode = m_DeviceSpeakerMode;
    HasCommandLineArg("fmodprofiler");
    AudioKit::IOSOutputData sessionData = MakeOutputSessionData();

    if (m_FMODSystem->setSpeakerMode(static_cast<AudioKit::SpeakerMode>(m_Active.speakerMode)) != AudioKit::OK)
    {
        WarningString("FMOD could not set speaker mode to the one specified in the project settings. Falling back to stereo.");
        m_Active.speakerMode = AudioKit::SPEAKERMODE_STEREO;
        if (!CheckStartupResult(m_FMODSystem->setSpeakerMode(AudioKit::SPEAKERMODE_STEREO), "FMOD failed to set speaker mode ... "))
            return false;
    }

    unsigned int currentLength = 0;
    int bufferCount = 0;
    if (m_DefaultDSPBufferLength == 0 && m_FMODSystem->getDSPBufferSize(&currentLength, nullptr) == AudioKit::OK)
        m_DefaultDSPBufferLength = static_cast<int32_t>(currentLength);
    if (!CheckStartupResult(m_FMODSystem->getDSPBufferSize(nullptr, &bufferCount), "FMOD failed to get number of DSP buffers"))
        return false;
    const unsigned int length = static_cast<unsigned int>(m_DSPBufferSize != 0 ? m_DSPBufferSize : m_DefaultDSPBufferLength);
    if (!CheckStartupResult(m_FMODSystem->setDSPBufferSize(length, bufferCount), "FMOD failed to set DSP Buffer size ... "))
        return false;

    int currentRate = 0;
    AudioKit::SoundFormat format = AudioKit::SOUND_FORMAT_PCM16;
    int resampler = 0;
    AUDIO_KIT_CHECK(m_FMODSystem->getSoftwareFormat(&currentRate, &format, nullptr, nullptr, &resampler, nullptr));
    result = m_FMODSystem->setSoftwareFormat(m_SampleRate != 0 ? m_SampleRate : currentRate, format, 0, kMaxInputChannels, resampler);
    if (result == AudioKit::ERR_INVALID_PARAM)
        result = m_FMODSystem->setSoftwareFormat(currentRate, format, 0, kMaxInputChannels, resampler);
    if (!CheckStartupResult(result, "FMOD failed to get driver capabilities ... "))
        return false;

    if (!CheckStartupResult(m_FMODSystem->setSoftwareChannels(m_RealVoiceCount), "FMOD failed to set software channel count ... "))
        return false;
    if (m_FMODSystem->init(m_VirtualVoiceCount, 0, &sessionData) != AudioKit::OK)
    {
        ErrorString("FMOD failed to initialize the output device, attempting to initialize the null output.");
        m_FMODSystem->setOutput(AudioKit::OUTPUTTYPE_NOSOUND);
        if (!CheckStartupResult(m_FMODSystem->init(m_VirtualVoiceCount, 0, &sessionData), "FMOD failed to initialize ... "))
            return false;
    }
    return true;
}

bool AudioManager::CreateMasterDSP()
{
    if (m_MasterDSPDescription == nullptr)
        m_MasterDSPDescription = CreatePluginEffectDescription(GetMasterDSPDefinition());
    m_MasterDSP = PluginEffect::InstantiateDescription(*m_MasterDSPDescription, *m_FMODSystem, &GetPluginHostRecord());
    if (m_MasterDSP == nullptr)
        return false;
    AUDIO_KIT_CHECK(m_ChannelGroup_FMODMaster->addDSP(m_MasterDSP, NULL));
    return true;
}

bool AudioManager::BuildGroupTree()
{
    const char* const kStep = "FMOD failed to setup channel groups ... ";
    return CheckStartupResult(m_FMODSystem->createChannelGroup("FX_IgnoreVol", &m_ChannelGroup_FX_IgnoreVol), kStep) &&
           CheckStartupResult(m_FMODSystem->createChannelGroup("FX_UseVol", &m_ChannelGroup_FX_UseVol), kStep) &&
           CheckStartupResult(m_FMODSystem->createChannelGroup("NoFX_IgnoreVol", &m_ChannelGroup_NoFX_IgnoreVol), kStep) &&
           CheckStartupResult(m_FMODSystem->createChannelGroup("NoFX_UseVol", &m_ChannelGroup_NoFX_UseVol), kStep) &&
           CheckStartupResult(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_FX_IgnoreVol), kStep) &&
           CheckStartupResult(m_ChannelGroup_FX_IgnoreVol->addGroup(m_ChannelGroup_FX_UseVol), kStep) &&
           CheckStartupResult(m_ChannelGroup_FMODMaster->addGroup(m_ChannelGroup_NoFX_IgnoreVol), kStep) &&
           CheckStartupResult(m_ChannelGroup_NoFX_IgnoreVol->addGroup(m_ChannelGroup_NoFX_UseVol), kStep);
}

// Feeds the kit's reverb unit into the master group's own chain, so the master DSP and the master
// volume act on reverberated sound too. The walk stops quietly where a step yields no unit.
void AudioManager::RerouteSFXReverb()
{
    AudioKit::DSP* dspMaster = nullptr;
    AudioKit::DSP* dspMasterParent = nullptr;
    AudioKit::DSP* dspTarget = nullptr;
    AUDIO_KIT_CHECK(m_ChannelGroup_FMODMaster->getDSPHead(&dspMaster));
    if (dspMaster == nullptr)
        return;
    AUDIO_KIT_CHECK(dspMaster->getOutput(0, &dspMasterParent, NULL));
    AUDIO_KIT_CHECK(dspMaster->getInput(0, &dspTarget, NULL));
    if (dspMasterParent == nullptr || dspTarget == nullptr)
        return;
    AUDIO_KIT_CHECK(dspTarget->getInput(0, &dspTarget, NULL));
    if (dspTarget == nullptr)
        return;
    int numInputs = 0;
    AUDIO_KIT_CHECK(dspMasterParent->getNumInputs(&numInputs));
    for (int n = 0; n < numInputs; ++n)
    {
        AudioKit::DSP* dspToBeRerouted = nullptr;
        AUDIO_KIT_CHECK(dspMasterParent->getInput(n, &dspToBeRerouted, NULL));
        if (dspToBeRerouted == nullptr)
            return;
        char namebuf[32] = {};
        AUDIO_KIT_CHECK(dspToBeRerouted->getInfo(namebuf, NULL, NULL, NULL, NULL));
        if (std::strcmp(namebuf, "SFX Reverb") != 0)
            continue;
        AUDIO_KIT_CHECK(dspToBeRerouted->disconnectAll(false, true));
        AUDIO_KIT_CHECK(dspTarget->addInput(dspToBeRerouted, NULL));
        return;
    }
}

void AudioManager::RefreshHostRecord()
{
    PluginHostRecord& host = GetPluginHostRecord();
    int rate = 0;
    unsigned int length = 0;
    m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    m_FMODSystem->getDSPBufferSize(&length, nullptr);
    host.sampleRate.store(static_cast<uint32_t>(rate), std::memory_order_relaxed);
    host.dspBufferLength.store(length, std::memory_order_relaxed);
    host.flags.store(kHostFlagPlaying | (GetPlayerPauseState() != 0 ? kHostFlagPaused : 0), std::memory_order_relaxed);
}

void AudioManager::StopSoundSystem()
{
    if (m_FMODSystem == nullptr)
        return;
    // Sources' groups, sounds and voices are kit objects: they go before the system closes.
    m_Sources.ForEach([](AudioSource& source) {
        source.ReleaseKitObjects();
        return true;
    });
    m_Listeners.ForEach([](AudioListener& listener) {
        listener.ReleaseFilters();
        return true;
    });
    QUORL_DELETE(m_SoundManager, kMemAudio);
    m_SoundManager = nullptr;
    for (AudioKit::ChannelGroup** group : {&m_ChannelGroup_FX_IgnoreVol, &m_ChannelGroup_NoFX_IgnoreVol, &m_ChannelGroup_FX_UseVol, &m_ChannelGroup_NoFX_UseVol})
    {
        if (*group != nullptr)
            AUDIO_KIT_CHECK((*group)->release());
        *group = nullptr;
    }
    if (m_MasterDSP != nullptr)
        AUDIO_KIT_CHECK(m_MasterDSP->release());
    m_MasterDSP = nullptr;
    m_ChannelGroup_FMODMaster = nullptr;
    AUDIO_KIT_CHECK(m_FMODSystem->close());
}

void AudioManager::RestartSoundSystem()
{
    if (m_FMODSystem == nullptr)
        return;
    StopSoundSystem();
    StartSoundSystem();
    m_ConfigurationChanged = true;
    NotifyConfigurationChanged();
}

AudioManager::Configuration AudioManager::SettingsAsConfiguration() const
{
    Configuration configuration;
    configuration.speakerMode = m_SpeakerMode;
    configuration.requestedSpeakerMode = m_SpeakerMode;
    configuration.sampleRate = m_SampleRate;
    configuration.dspBufferSize = m_DSPBufferSize;
    configuration.virtualVoiceCount = m_VirtualVoiceCount;
    configuration.realVoiceCount = m_RealVoiceCount;
    configuration.virtualizeEffects = m_VirtualizeEffects;
    return configuration;
}

bool AudioManager::SameOutputConfiguration(const Configuration& other) const
{
    return m_SampleRate == other.sampleRate && m_DSPBufferSize == other.dspBufferSize && m_SpeakerMode == other.requestedSpeakerMode &&
           m_VirtualVoiceCount == other.virtualVoiceCount && m_RealVoiceCount == other.realVoiceCount;
}

void AudioManager::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    if (m_DisableAudio)
        return;
    if (m_FMODSystem == nullptr || m_ChannelGroup_FMODMaster == nullptr)
    {
        const bool started = StartSoundSystem();
        m_ListenerPaused = false;
        if (!started)
            return;
    }
    if (SameOutputConfiguration(m_Active))
    {
        if (m_Active.virtualizeEffects != m_VirtualizeEffects)
            m_PlayingSources.ForEach([](AudioSource& source) {
                source.UpdateEffectActivity(true);
                return true;
            });
        m_Active.virtualizeEffects = m_VirtualizeEffects;
    }
    else
    {
        RestartSoundSystem();
        if (m_FMODSystem == nullptr || m_ChannelGroup_FMODMaster == nullptr)
            return;
    }
    ApplyRuntimeSettings();
}

void AudioManager::ApplyRuntimeSettings()
{
    m_RuntimeVolume = m_Volume;
    AUDIO_KIT_CHECK(m_ChannelGroup_FX_UseVol->setVolume(m_RuntimeVolume));
    AUDIO_KIT_CHECK(m_ChannelGroup_NoFX_UseVol->setVolume(m_RuntimeVolume));
    AUDIO_KIT_CHECK(m_FMODSystem->set3DSettings(m_DopplerFactor, 1.0f, m_RolloffScale));
}

void AudioManager::UpdateFrame()
{
    if (m_FMODSystem == nullptr)
        return;
    StartScheduledSources();
    m_Listeners.ForEach([](AudioListener& listener) {
        listener.Update();
        return true;
    });
    m_PlayingSources.ForEach([](AudioSource& source) {
        source.Update();
        return true;
    });
    RefreshHostRecord();
    AUDIO_KIT_CHECK(m_FMODSystem->update());
    if (m_ResetRequested)
    {
        m_ResetRequested = false;
        RestartSoundSystem();
    }
    NotifyConfigurationChanged();
}

void AudioManager::UpdateFixedStep()
{
    if (m_FMODSystem == nullptr)
        return;
    m_Listeners.ForEach([](AudioListener& listener) {
        listener.FixedUpdate();
        return true;
    });
    m_PlayingSources.ForEach([](AudioSource& source) {
        source.FixedUpdate();
        return true;
    });
}

void AudioManager::AddPlayingSource(IntrusiveListNode<AudioSource>& node)
{
    if (!node.IsInList())
        m_PlayingSources.PushBack(node);
}

void AudioManager::ScheduleSource(AudioSource& source, double startTime)
{
    source.m_ScheduledStartTime = startTime;
    m_ScheduledSources.PushBack(source.m_ScheduledNode);
}

// Voices were created paused: the sources start them now, at their scheduled DSP time if any.
void AudioManager::StartScheduledSources()
{
    while (!m_ScheduledSources.IsEmpty())
    {
        AudioSource* source = m_ScheduledSources.First()->GetOwner();
        source->m_ScheduledNode.RemoveFromList();
        source->StartScheduled();
    }
}

int AudioManager::GetOutputSampleRate() const
{
    int rate = 0;
    if (m_FMODSystem != nullptr)
        AUDIO_KIT_CHECK(m_FMODSystem->getSoftwareFormat(&rate, NULL, NULL, NULL, NULL, NULL));
    return rate;
}

void AudioManager::SetListenerPaused(bool paused)
{
    if (m_ListenerPaused == paused)
        return;
    m_ListenerPaused = paused;
    UpdatePauseState();
}

void AudioManager::SetApplicationPaused(bool paused)
{
    if (m_ApplicationPaused == paused)
        return;
    m_ApplicationPaused = paused;
    UpdatePauseState();
}

bool AudioManager::IsAudioPaused(bool ignoreListenerPause) const
{
    return m_ApplicationPaused || (m_ListenerPaused && !ignoreListenerPause);
}

void AudioManager::UpdatePauseState()
{
    if (m_FMODSystem == nullptr)
        return;
    const uint64_t clock = GetDSPClock();
    const bool paused = m_ListenerPaused || m_ApplicationPaused;
    if (paused && !m_PauseStarted)
    {
        m_PauseStartDSPClock = clock;
        m_PauseStarted = true;
    }
    else if (!paused && m_PauseStarted)
    {
        m_PausedDSPTime += clock - m_PauseStartDSPClock;
        m_PauseStarted = false;
    }
    m_PlayingSources.ForEach([](AudioSource& source) {
        source.UpdatePauseState();
        return true;
    });
}

uint64_t AudioManager::GetDSPClock() const
{
    if (m_FMODSystem == nullptr)
        return 0;
    unsigned int high = 0;
    unsigned int low = 0;
    AUDIO_KIT_CHECK(m_FMODSystem->getDSPClock(&high, &low));
    return AudioKit::JoinClockWords(high, low);
}

AudioListener* AudioManager::GetCurrentListener() const
{
    AudioListener* last = nullptr;
    m_Listeners.ForEach([&last](AudioListener& listener) {
        last = &listener;
        return true;
    });
    return last;
}

void AudioManager::SetListenerAttributes(const AudioKit::Vector& position, const AudioKit::Vector& velocity, const AudioKit::Vector& forward, const AudioKit::Vector& up)
{
    if (m_FMODSystem == nullptr)
        return;
    AUDIO_KIT_CHECK(m_FMODSystem->set3DListenerAttributes(0, &position, &velocity, &forward, &up));
}

AudioManager::AudioUpdateMode AudioManager::GetAudioUpdateMode(const GameObject& gameObject)
{
    for (const GameObject* current = &gameObject; current != nullptr;)
    {
        if (current->FindComponentDerivedFrom(kRigidbodyClassID) != nullptr)
            return kAudioUpdateFixedStep;
        Component* transform = current->FindTransformComponent();
        current = transform != nullptr ? GetParentGameObjectOf(transform) : nullptr;
    }
    return kAudioUpdateFrame;
}

int AudioManager::GetOutputDriverCount()
{
    if (m_FMODSystem == nullptr)
        return 0;
    int count = 0;
    AUDIO_KIT_CHECK(m_FMODSystem->getNumDrivers(&count));
    return count;
}

bool AudioManager::SelectOutputDriver(const AudioKit::Guid* identifier)
{
    if (m_FMODSystem == nullptr)
        return false;
    m_LastSelectionResult = AudioKit::OK;
    if (identifier == nullptr)
    {
        m_SelectedOutputDriver = {};
        AUDIO_KIT_CHECK(m_FMODSystem->setDriver(0));
        return true;
    }
    int count = 0;
    int current = 0;
    m_LastSelectionResult = m_FMODSystem->getNumDrivers(&count);
    if (m_LastSelectionResult == AudioKit::OK)
        m_LastSelectionResult = m_FMODSystem->getDriver(&current);
    if (m_LastSelectionResult != AudioKit::OK)
        return false;
    char name[kDriverNameLength];
    AudioKit::Guid guid = {};
    if (m_FMODSystem->getDriverInfo(current, name, kDriverNameLength, &guid) == AudioKit::OK && SameGuid(guid, *identifier))
        return true;
    for (int driver = 0; driver < count; ++driver)
    {
        if (m_FMODSystem->getDriverInfo(driver, name, kDriverNameLength, &guid) != AudioKit::OK || !SameGuid(guid, *identifier))
            continue;
        const AudioKit::Result result = m_FMODSystem->setDriver(driver);
        m_LastSelectionResult = result;
        if (result == AudioKit::OK)
        {
            m_ConfigurationChanged = true;
            m_DeviceWasChanged = true;
            m_SelectedOutputDriver = *identifier;
            return true;
        }
        if (result == AudioKit::ERR_OUTPUT_INIT)
        {
            m_FMODSystem->setDriver(current);
            return false;
        }
    }
    return false;
}

void AudioManager::SetPreferredOutputDevice(const AudioKit::Guid* identifier)
{
    m_PreferredOutputDevice = identifier != nullptr ? *identifier : AudioKit::Guid{};
}

AudioKit::Result AudioManager::SystemCallback(AudioKit::System*, AudioKit::SystemCallbackType type, void*, void* data2)
{
    constexpr int kCallbackTypeSeven = 7;
    if (type == AudioKit::SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED)
    {
        AudioManager* manager = GetAudioManagerPtr();
        return manager != nullptr ? manager->HandleDeviceListChanged() : AudioKit::OK;
    }
    if (static_cast<int>(type) == kCallbackTypeSeven)
        return data2 != nullptr ? AudioKit::ERR_INVALID_PARAM : AudioKit::OK;
    return AudioKit::OK;
}

// The stored driver is selected again; when that fails the system restarts at the next frame. The
// warning carries the text of the result that failed the selection ("No errors." when no driver
// matched).
AudioKit::Result AudioManager::HandleDeviceListChanged()
{
    int count = 0;
    const AudioKit::Result countResult = m_FMODSystem->getNumDrivers(&count);
    if (countResult != AudioKit::OK)
        return countResult;
    if (count == 0)
        return AudioKit::OK;
    if (SelectOutputDriver(&m_SelectedOutputDriver))
    {
        m_ConfigurationChanged = true;
        m_DeviceWasChanged = true;
        return AudioKit::OK;
    }
    const std::string message = std::string("Default audio device was changed, but the audio system failed to initialize it (") +
                                AudioKit::GetErrorString(m_LastSelectionResult) + "). Attempting to reset sound system.";
    WarningString(message);
    m_ResetRequested = true;
    return AudioKit::OK;
}

void AudioManager::NotifyConfigurationChanged()
{
    if (!m_ConfigurationChanged)
        return;
    m_ConfigurationChanged = false;
    const bool deviceWasChanged = m_DeviceWasChanged;
    m_DeviceWasChanged = false;
    if (m_NotificationDepth++ < kMaxNestedNotifications)
    {
        GlobalCallbacks::Get().audioConfigurationChanged.Invoke();
        if (Vaxo::IsRuntimeStarted())
        {
            ScriptingInvocation invocation(ScriptingClassTable::Get().audioSettings_InvokeOnAudioConfigurationChanged);
            if (invocation.method)
            {
                invocation.arguments.AddBool(deviceWasChanged);
                invocation.Invoke();
            }
        }
    }
    else
        ErrorString("It appears that OnAudioConfigurationChanged is being called recursively and therefore the calls have been aborted after two recursions. "
                    "Use the deviceWasChanged argument to only call AudioSettings.SetConfiguration in response to device changes.");
    --m_NotificationDepth;
}
