/*
 * Creates, tracks and destroys kit sounds by moving each instance between three lists: loading,
 * loaded and disposed. CreateSoundInstance opens the kit sound, then IntegrateFMODSound fills in
 * the instance and puts it on the loading or the loaded list. Update polls the loading list, moves
 * finished sounds on and starts their waiting voices, while DisposeSound queues a sound for
 * DestroyDisposed to delete later. An instance has a single manager node, so it sits on at most
 * one list at a time. Callers that need sounds gone before they continue use FlushDisposedSounds,
 * which runs Update until the disposed list is empty.
 */
#include "Runtime/Audio/sound/SoundManager.h"

#include <ctime>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/SampleClip.h"
#include "Runtime/Audio/sound/AudioMainThreadCheck.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

using Instance = SoundHandle::Instance;

namespace
{
constexpr double kFlushPauseSeconds = 0.01;
// Where the encoder's priming samples end in a clip of compression format 7.
constexpr unsigned int kPrimingSamples = 2112;
constexpr int32_t kPrimedCompressionFormat = 7;
}

SoundManager* GetSoundManager()
{
    AUDIO_MAIN_THREAD_CHECK();
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetSoundManager() : nullptr;
}

SoundManager::SoundManager(AudioKit::System* system) : m_System(system)
{
    AUDIO_MAIN_THREAD_CHECK();
}

SoundManager::~SoundManager()
{
    AUDIO_MAIN_THREAD_CHECK();
    // Sounds still opening are driven to loaded or failed first, because the step after this loop
    // disposes the loaded list alone.
    while (!m_Loading.IsEmpty())
    {
        Update();
        AUDIO_KIT_CHECK(m_System->update());
    }
    m_Loaded.ForEach([](Instance& instance) {
        instance.Dispose();
        return true;
    });
    FlushDisposedSounds();
}

// The loading list is polled before DestroyDisposed, so a sound whose opening fails in this call
// can be destroyed in the same call. The loaded list is counted last: a sound that finishes
// opening now counts once under loading and once under loaded.
void SoundManager::Update()
{
    AUDIO_MAIN_THREAD_CHECK();
    UpdateChannels();
    m_Statistics.loading = 0;
    m_Loading.ForEach([this](Instance& instance) {
        ++m_Statistics.loading;
        UpdateLoadingInstance(instance);
        return true;
    });
    DestroyDisposed();
    m_Statistics.loaded = 0;
    m_Loaded.ForEach([this](Instance&) {
        ++m_Statistics.loaded;
        return true;
    });
}

void SoundManager::UpdateLoadingInstance(Instance& instance)
{
    ++instance.m_UpdateCount;
    instance.UpdateLoadState();
    if (instance.m_LoadState == SoundHandle::kLoadStateFailed)
    {
        instance.Dispose();
        return;
    }
    // A sound that is still opening stays on the loading list and is polled again at the next
    // update.
    if (instance.m_LoadState != SoundHandle::kLoadStateLoaded)
        return;
    // Read before the loop, which can empty the list by deleting voices.
    const bool hadPending = !instance.m_PendingStart.IsEmpty();
    bool anyTried = false;
    // Freeing stopped voices drops their handles: the sound must not be disposed in the middle.
    const SoundHandle hold(&instance);
    instance.m_PendingStart.ForEach([&](SoundChannelInstance& voice) {
        // A voice stopped before its start never plays: it goes now.
        if (voice.IsStoppedBeforeStart())
            QUORL_DELETE(&voice, kMemAudio);
        else
        {
            anyTried = true;
            instance.StartPendingVoice(voice);
        }
        return true;
    });
    // With two waiting voices that were both stopped, nobody wants the sound any more and it is
    // disposed. With one of them tried, or with no waiting voice at all, it moves to the loaded
    // list.
    if (hadPending && !anyTried)
        instance.Dispose();
    else
        m_Loaded.PushBack(instance.m_ManagerNode);
}

void SoundManager::DestroyDisposed()
{
    m_Statistics.disposed = 0;
    m_Statistics.disposedWhileLoading = 0;
    m_Disposed.ForEach([this](Instance& instance) {
        ++m_Statistics.disposed;
        // One disposed while loading waits here until its open ends, then goes like the others.
        instance.UpdateLoadState();
        // A failed open counts as ended too. With three disposed sounds of which one is still
        // opening, two are deleted here and the statistics read disposed 3, disposedWhileLoading
        // 1.
        if (instance.m_LoadState == SoundHandle::kLoadStateLoaded || instance.m_LoadState == SoundHandle::kLoadStateFailed)
            QUORL_DELETE(&instance, kMemAudio);
        else
            ++m_Statistics.disposedWhileLoading;
        return true;
    });
}

void SoundManager::UpdateChannels()
{
    AUDIO_MAIN_THREAD_CHECK();
    m_Voices.ForEach([](SoundChannelInstance& voice) {
        voice.Update();
        return true;
    });
}

// Moves the sound to the disposed list and leaves it alive, so a caller may still be inside one of
// its methods. The flag makes a second call do nothing.
void SoundManager::DisposeSound(Instance* instance)
{
    AUDIO_MAIN_THREAD_CHECK();
    if (instance->m_Disposed)
        return;
    m_Disposed.PushBack(instance->m_ManagerNode);
    instance->m_Disposed = true;
}

// Blocks the main thread until the disposed list is empty, which includes waiting for opens still
// in progress. Each round is a full Update, so voices and other loading sounds advance as well.
void SoundManager::FlushDisposedSounds()
{
    AUDIO_MAIN_THREAD_CHECK();
    while (!m_Disposed.IsEmpty())
    {
        Update();
        AUDIO_KIT_CHECK(m_System->update());
        if (m_Disposed.IsEmpty())
            break;
        const timespec pause = ThreadSleepDuration(kFlushPauseSeconds);
        nanosleep(&pause, nullptr);
    }
}

// Sharing looks at the loaded list alone, so an equal request made while the first sound is still
// opening gets a second instance. When a sound is shared, the clip and sharing flags passed here
// are not applied to it.
SoundHandle SoundManager::GetHandle(const StreamedResource& resource, int subSoundIndex, AudioKit::Mode mode, uint32_t sharingFlags, SampleClip* clip, bool forceNew)
{
    AUDIO_MAIN_THREAD_CHECK();
    if (!forceNew)
    {
        Instance* shared = nullptr;
        m_Loaded.ForEach([&](Instance& instance) {
            // The shareable flag tested is that of the existing sound, not of the request.
            if (instance.m_Resource == resource && instance.m_SubSoundIndex == subSoundIndex && instance.m_Mode == mode && (instance.m_SharingFlags & SoundHandle::kShareable) != 0)
                shared = &instance;
            return shared == nullptr;
        });
        if (shared != nullptr)
            return SoundHandle(shared);
    }
    Instance* instance = nullptr;
    if (CreateSoundInstance(&instance, resource.m_Source.c_str(), mode, clip, static_cast<unsigned int>(resource.m_Size), static_cast<unsigned int>(resource.m_Offset), nullptr) != AudioKit::OK)
        return SoundHandle();
    // The opening state is passed for blocking opens too; IntegrateFMODSound turns it into loaded
    // for them.
    return IntegrateFMODSound(instance, resource, sharingFlags, subSoundIndex, SoundHandle::kLoadStateOpeningContainer);
}

// On success the instance is on no list yet, and the caller must pass it to IntegrateFMODSound for
// Update to see it. A caller's info is written to as well, since its userData is replaced.
AudioKit::Result SoundManager::CreateSoundInstance(Instance** instance, const char* name, AudioKit::Mode mode, SampleClip* clip, unsigned int length, unsigned int fileOffset, AudioKit::CreateSoundExInfo* info)
{
    if (instance == nullptr)
        return AudioKit::ERR_INVALID_PARAM;
    AudioKit::CreateSoundExInfo defaultInfo = {};
    const bool useDefault = info == nullptr;
    if (useDefault)
    {
        defaultInfo.cbSize = sizeof(AudioKit::CreateSoundExInfo);
        defaultInfo.length = length;
        defaultInfo.fileOffset = fileOffset;
        // Clips' data is normally the data builder's sample bank; plain files are retried below.
        if ((mode & AudioKit::MODE_NONBLOCKING) == 0)
            defaultInfo.suggestedSoundType = AudioKit::SOUND_TYPE_SAMPLEBANK;
        info = &defaultInfo;
    }
    Instance* created = QUORL_NEW(Instance, kMemAudio);
    *instance = created;
    created->m_LoadState = (mode & AudioKit::MODE_NONBLOCKING) != 0 ? SoundHandle::kLoadStateOpeningContainer : SoundHandle::kLoadStateOpeningSound;
    created->m_Mode = mode;
    created->m_Clip = clip;
    created->m_Manager = this;
    // The kit gets a pointer into the instance itself, so the instance must not move or go while
    // the kit may still use this record.
    info->userData = &created->m_UserData;

    AudioKit::Sound* sound = nullptr;
    AudioKit::Result result = m_System->createSound(name, mode, info, &sound);
    if (result == AudioKit::ERR_FORMAT)
    {
        if (useDefault)
            defaultInfo.suggestedSoundType = AudioKit::SOUND_TYPE_UNKNOWN;
        result = m_System->createSound(name, mode, info, &sound);
    }
    if (result == AudioKit::OK)
    {
        // The new sound is first filed as a container, whatever it holds; CreateSoundInternal and
        // the blocking path of IntegrateFMODSound sort it out afterwards.
        created->m_FSB = sound;
        created->m_Sound = nullptr;
        return AudioKit::OK;
    }
    ErrorString(FormatString("Error: Cannot create FMOD::Sound instance for resource %s, (%s)", name, AudioKit::GetErrorString(result)));
    QUORL_DELETE(created, kMemAudio);
    *instance = nullptr;
    return result;
}

// Completes an instance and chooses its list from the final load state. For a non-blocking open
// m_Sound is still null here, so the user data and sub-sound are left for later.
SoundHandle SoundManager::IntegrateFMODSound(Instance* instance, const StreamedResource& resource, uint32_t sharingFlags, int subSoundIndex, SoundHandle::LoadState loadState)
{
    AUDIO_MAIN_THREAD_CHECK();
    instance->m_SubSoundIndex = subSoundIndex;
    // A blocking open has its container already: the sound is ready now.
    if (loadState == SoundHandle::kLoadStateOpeningContainer && (instance->m_Mode & AudioKit::MODE_NONBLOCKING) == 0)
    {
        // Without a sub-sound at the index, the opened sound is itself the one to play. It then
        // moves from m_FSB to m_Sound, so that the two fields never name the same sound.
        instance->m_Sound = GetSubSound(instance->m_FSB, subSoundIndex);
        if (instance->m_Sound == nullptr)
        {
            instance->m_Sound = instance->m_FSB;
            instance->m_FSB = nullptr;
        }
        loadState = SoundHandle::kLoadStateLoaded;
    }
    instance->m_SharingFlags = sharingFlags;
    instance->m_LoadState = loadState;
    instance->m_Resource = resource;
    if (instance->m_Sound != nullptr)
        AUDIO_KIT_CHECK(instance->m_Sound->setUserData(&instance->m_UserData));
    if (loadState == SoundHandle::kLoadStateLoaded)
        m_Loaded.PushBack(instance->m_ManagerNode);
    else
        m_Loading.PushBack(instance->m_ManagerNode);
    AudioKit::Sound* sound = instance->m_FSB != nullptr ? instance->m_FSB : instance->m_Sound;
    const SampleClip* clip = instance->m_Clip;
    if (sound != nullptr && clip != nullptr && clip->GetCompressionFormat() == kPrimedCompressionFormat)
    {
        // The loop skips the priming samples and is as long as the clip: 2 seconds at 44100 Hz
        // give 88200 samples, so it runs from 2112 to 90312.
        const unsigned int end = kPrimingSamples + static_cast<unsigned int>(clip->GetLength() * static_cast<float>(clip->GetFrequency()));
        sound->setLoopPoints(kPrimingSamples, AudioKit::TIMEUNIT_PCM, end, AudioKit::TIMEUNIT_PCM);
    }
    return SoundHandle(instance);
}

void SoundManager::RegisterModifiedClip(SampleClip* clip)
{
    AUDIO_MAIN_THREAD_CHECK();
    m_ModifiedClips.PushBack(clip->m_ModifiedClipNode);
}

// Sounds are matched by resource, not by clip pointer, so those made for another clip with an
// equal resource go too. Both lists are searched, and the flush then waits for any that were still
// opening.
void SoundManager::UnloadClip(SampleClip* clip)
{
    AUDIO_MAIN_THREAD_CHECK();
    const StreamedResource& resource = clip->GetResource();
    const auto disposeIfOfClip = [&resource](Instance& instance) {
        if (instance.m_Resource == resource)
            instance.Dispose();
        return true;
    };
    m_Loading.ForEach(disposeIfOfClip);
    m_Loaded.ForEach(disposeIfOfClip);
    FlushDisposedSounds();
    clip->m_ModifiedClipNode.RemoveFromList();
}

// On failure the caller's handle is emptied; on success it drops whatever it referred to before.
AudioKit::Result SoundManager::CreateSoundInternal(const char* name, AudioKit::Mode mode, AudioKit::CreateSoundExInfo* info, SoundHandle& handle, uint32_t sharingFlags, SampleClip* clip)
{
    AUDIO_MAIN_THREAD_CHECK();
    Instance* instance = nullptr;
    const AudioKit::Result result = CreateSoundInstance(&instance, name, mode, clip, 0, 0, info);
    if (result != AudioKit::OK)
    {
        handle.Release();
        return result;
    }
    // There is no container here, so the opened sound becomes the playable one before integration,
    // which sets the user data on m_Sound.
    instance->m_Sound = instance->m_FSB;
    instance->m_FSB = nullptr;
    handle = IntegrateFMODSound(instance, StreamedResource(), sharingFlags, -1, SoundHandle::kLoadStateLoaded);
    return AudioKit::OK;
}

// Wraps a sound that is already open, so CreateSoundInstance is bypassed and the fields it would
// set are filled in here. The resource stays empty and the sub-sound index is -1.
SoundHandle SoundManager::GetHandleFromFMODSound(AudioKit::Sound* sound, AudioKit::Mode mode, uint32_t sharingFlags, SampleClip* clip)
{
    AUDIO_MAIN_THREAD_CHECK();
    Instance* instance = QUORL_NEW(Instance, kMemAudio);
    instance->m_Mode = mode;
    instance->m_Clip = clip;
    instance->m_Manager = this;
    instance->m_Sound = sound;
    return IntegrateFMODSound(instance, StreamedResource(), sharingFlags, -1, SoundHandle::kLoadStateLoaded);
}
