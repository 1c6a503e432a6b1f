/*
 * Connects the engine's audio interface to the audio manager and makes clips from downloads.
 * RegisterAudioModule hooks creation and cleanup into the module lifecycle, and the module made
 * there is published through SetAudioModule. Calls meant for the manager look it up at the time of
 * the call and do nothing, or return false or zero, when there is none. Completed downloads are
 * wrapped in a stream, so they take the same path to a clip as a download played through its
 * stream.
 */
#include "Runtime/Audio/AudioModule.h"

#include "Platform/AudioKit/DSP.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/DownloadedBytesStream.h"
#include "Runtime/Audio/SoundTypeFromExtension.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Audio/AudioBindings.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
// Script filters need their managed arrays before their first block.
void RefreshScriptBuffersOfTheManager()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->RefreshScriptBufferCache();
}

void CreateAudioModule()
{
    SetAudioModule(QUORL_NEW(AudioModule, kMemAudio));
    GlobalCallbacks::Get().initializedEngineGraphicsManagers.Register(&RefreshScriptBuffersOfTheManager);
}

void SecondInitializeAudioModule()
{
}

void DestroyAudioModule()
{
    // Must name the same function as the registration in CreateAudioModule, or the callback would
    // stay in the list after cleanup.
    GlobalCallbacks::Get().initializedEngineGraphicsManagers.Unregister(&RefreshScriptBuffersOfTheManager);
    // The pointer is cast back to the type it was created as and deleted under the label it was
    // created with. The published pointer is cleared right after, so no one can fetch the deleted
    // module.
    QUORL_DELETE(static_cast<AudioModule*>(GetAudioModule()), kMemAudio);
    SetAudioModule(nullptr);
}
}

void RegisterAudioModule()
{
    ModuleLifecycleCallbacks& callbacks = ModuleLifecycleCallbacks::Get();
    callbacks.initialize.Register(&CreateAudioModule);
    callbacks.secondInitialize.Register(&SecondInitializeAudioModule);
    callbacks.cleanup.Register(&DestroyAudioModule);
    AddInternalCallModule(GetAudioInternalCalls());
}

void AudioModule::SetListenerPaused(bool paused)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetListenerPaused(paused);
}

void AudioModule::SetApplicationPaused(bool paused)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetApplicationPaused(paused);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->UpdateFixedStep();
}

// The manager's update runs the kit's, whose voice end callbacks release sounds: the sound
// manager then destroys them in the same frame.
void AudioModule::Update()
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    manager->UpdateFrame();
    // The sound manager may be missing even when the audio manager exists, so it gets its own
    // check.
    if (SoundManager* soundManager = manager->GetSoundManager())
        soundManager->Update();
}

// The player list walks: nothing in this program plays through that list, so they find no object.
void AudioModule::StopPlayers() {}
void AudioModule::UpdatePlayers() {}
void AudioModule::VisitPlayersOnLoad() {}
void AudioModule::NotifyPlayersFirst() {}
void AudioModule::NotifyPlayersSecond() {}

Object* AudioModule::CreateClipFromStream(IWWWStream* stream, const char* url, bool streaming, bool compressed, int32_t soundType,
                                          const std::function<void(Object*)>& announce)
{
    // The leading :: selects the free function. Without it the name would resolve to this member,
    // which would call itself without end.
    return ::CreateClipFromStream(stream, url, streaming, compressed, soundType, announce);
}

Object* AudioModule::CreateClipFromDownloadedBytes(const uint8_t* bytes, size_t length, const char* url, int32_t audioType)
{
    // The free function takes the URL as a std::string, so url must not be null here.
    return ::CreateClipFromDownloadedBytes(bytes, length, url, audioType);
}

AudioClip* CreateClipFromStream(IWWWStream* stream, const char* url, bool streaming, bool compressed, int32_t soundType,
                                const std::function<void(Object*)>& announce)
{
    auto* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    // The clip is announced before InitStream, so the callback also hears of a clip that then
    // fails to open and is destroyed below.
    announce(clip);
    if (clip->InitStream(stream, url, streaming, compressed, soundType))
        return clip;
    // On failure the stream is still this function's to delete, so callers must not touch it after
    // a null result. It must have been allocated under kMemAudio, as CreateClipFromDownloadedBytes
    // does.
    QUORL_DELETE(stream, kMemAudio);
    DestroyObjectByInstanceID(clip->GetInstanceID());
    return nullptr;
}

AudioClip* CreateClipFromDownloadedBytes(const uint8_t* bytes, size_t length, const std::string& url, int32_t audioType)
{
    // Neither streaming nor compressed, so the sound is created as a plain decoded sample. Nobody
    // waits for the clip before it opens, hence the empty announcement. The new stream is handed
    // over and needs no cleanup here.
    return CreateClipFromStream(QUORL_NEW(DownloadedBytesStream, kMemAudio, bytes, length), url.c_str(), false, false, audioType, [](Object*) {});
}

bool AudioModule::IsFormatSupported(const char* extension)
{
    return IsSoundTypeSupported(SoundTypeFromExtension(extension));
}

AudioKit::DSP* AudioModule::GetOrCreateFilterDSP(AudioCustomFilter* filter)
{
    return filter != nullptr ? filter->GetOrCreateDSP() : nullptr;
}

AudioCustomFilter* AudioModule::CreateCustomFilter(MonoBehaviour* behaviour)
{
    return QUORL_NEW(AudioCustomFilter, kMemAudio, behaviour);
}

void AudioModule::DestroyCustomFilter(AudioCustomFilter* filter)
{
    QUORL_DELETE(filter, kMemAudio);
}

AudioKit::DSP* AudioModule::GetFilterDSP(AudioCustomFilter* filter)
{
    return filter != nullptr ? filter->GetDSP() : nullptr;
}

int AudioModule::SetFilterBypass(AudioKit::DSP* dsp, bool bypass)
{
    // A null DSP is reported as an invalid parameter; otherwise the kit's own result code is
    // passed on.
    return dsp != nullptr ? dsp->setBypass(bypass) : AudioKit::ERR_INVALID_PARAM;
}

void AudioModule::ApplyManagerPostLoad(int mode)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->OnPostLoad(mode);
}

bool AudioModule::SelectOutputDriver(const AudioKit::Guid* identifier)
{
    AudioManager* manager = GetAudioManagerPtr();
    // A missing manager counts as a failed selection.
    return manager != nullptr && manager->SelectOutputDriver(identifier);
}

void AudioModule::SetPreferredOutputDevice(const AudioKit::Guid* identifier)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPreferredOutputDevice(identifier);
}

int AudioModule::GetOutputDriverCount()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetOutputDriverCount() : 0;
}
