// Clips whose samples are not in a file: those fed by their script's reader callback and those
// playing samples the engine queues. Their sounds are read by the kit, on its stream thread for
// streams, through the callbacks below.
#include <algorithm>
#include <cstring>

#include "Platform/AudioKit/Sound.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioScriptBufferCache.h"
#include "Runtime/Audio/AudioScriptClasses.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
// Guards every clip's queued samples: the engine appends on the main thread, the kit reads on
// its stream thread.
Mutex s_QueuedSamplesMutex;

// Script readers deal in 32-bit floats, while the kit states its lengths in bytes; this converts
// between the two.
constexpr unsigned int kFloatBytes = sizeof(float);

void ReportNonLegacyClip(const char* signature)
{
    ErrorString(FormatString("Trying to call %s on non-legacy AudioClip!", signature));
}

// The clip of a sound made for a clip, or null when the kit's user data is not a sound handle's.
AudioClip* ClipOfSound(AudioKit::Sound* sound)
{
    // Stays null when the kit has no user data for the sound, which covers a sound just created
    // and not yet given its handle record.
    void* userData = nullptr;
    if (sound == nullptr || sound->getUserData(&userData) != AudioKit::OK)
        return nullptr;
    const SoundHandle::Instance* instance = SoundUserDataGeneric::OwnerOf<SoundHandle::Instance>(userData);
    return instance != nullptr ? static_cast<AudioClip*>(instance->GetClip()) : nullptr;
}
}

// Creates the record on first use. Its mere presence marks the clip as built at run time, which
// changes how it makes its sound and where its length and frequency come from. It stays until the
// destructor.
AudioClip::LegacyData& AudioClip::RequireLegacyData()
{
    if (m_LegacyData == nullptr)
        m_LegacyData = QUORL_NEW(LegacyData, kMemAudio);
    return *m_LegacyData;
}

bool AudioClip::InitScriptFed(int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream)
{
    LegacyData& legacy = RequireLegacyData();
    // Every field below has to be set before CreateSound, because MakeScriptFedSound describes the
    // sound to the kit from them.
    legacy.scriptFed = true;
    legacy.soundType = AudioKit::SOUND_TYPE_USER;
    legacy.sampleFormat = AudioKit::SOUND_FORMAT_PCMFLOAT;
    legacy.lengthSamples = lengthSamples;
    legacy.streamAsStream = stream;
    m_Channels = channels;
    m_Frequency = frequency;
    m_BitsPerSample = 32;
    // lengthSamples counts frames, not single channel values, so the channel count plays no part:
    // 44100 frames at 22050 Hz last 2 seconds, mono or stereo.
    m_Length = static_cast<float>(lengthSamples) / static_cast<float>(frequency);
    return CreateSound();
}

bool AudioClip::InitQueuedSamples(const void* source)
{
    LegacyData& legacy = RequireLegacyData();
    // Set before CreateSound, which picks the queue's maker by this pointer. Here it serves only
    // as a marker and is not dereferenced. A null source clears the mark, makes no sound and
    // counts as success.
    legacy.queuedDataSource = source;
    return source == nullptr || CreateSound();
}

void AudioClip::QueueAudioData(const void* bytes, size_t count)
{
    if (m_LegacyData == nullptr)
    {
        ReportNonLegacyClip("void AudioClip::QueueAudioData(void *, unsigned int)");
        return;
    }
    // The insert may move the vector's storage, which must not happen while the stream thread
    // copies from it.
    ScopedMutexLock lock(s_QueuedSamplesMutex);
    const auto* first = static_cast<const uint8_t*>(bytes);
    m_LegacyData->queuedSamples.insert(m_LegacyData->queuedSamples.end(), first, first + count);
}

bool AudioClip::GetQueuedAudioData(void** destination, unsigned int count)
{
    if (IsAudioDisabled())
        return false;
    if (m_LegacyData == nullptr)
    {
        ReportNonLegacyClip("bool AudioClip::GetQueuedAudioData(void **, unsigned int)");
        return false;
    }
    ScopedMutexLock lock(s_QueuedSamplesMutex);
    std::vector<uint8_t>& queue = m_LegacyData->queuedSamples;
    // All or nothing: with 4000 bytes queued, a request for 4096 takes none and the bytes wait for
    // more. With 5000 queued it takes 4096 and leaves 904 at the front.
    if (queue.size() < count)
        return false;
    std::memcpy(*destination, queue.data(), count);
    // Drops what was copied and moves the rest to the front, still under the lock, so the next
    // read starts at the oldest unread byte.
    queue.erase(queue.begin(), queue.begin() + count);
    return true;
}

void AudioClip::MakeQueuedSampleSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    SoundManager* soundManager = GetSoundManager();
    if (manager == nullptr || soundManager == nullptr || IsAudioDisabled())
        return;
    AudioKit::Sound* sound = manager->CreatePCMReaderSound(&QueuedPCMRead);
    if (sound == nullptr)
        return;
    AudioKit::Mode mode = AudioKit::MODE_DEFAULT;
    sound->getMode(&mode);
    // This gives the kit sound its handle record, through which QueuedPCMRead finds the clip. The
    // kit may read before this point, and the callback then answers "not ready". One voice only,
    // because reading takes bytes out of the queue and two voices would split them.
    m_Sound = soundManager->GetHandleFromFMODSound(sound, mode, static_cast<uint32_t>(SoundHandle::kOneVoiceOnly), this);
}

void AudioClip::MakeScriptFedSound()
{
    SoundManager* soundManager = GetSoundManager();
    if (soundManager == nullptr || IsAudioDisabled())
        return;
    const LegacyData& legacy = *m_LegacyData;
    AudioKit::CreateSoundExInfo info = {};
    // The kit expects the structure's own size here and uses it to tell which layout the caller
    // was built with.
    info.cbSize = sizeof(info);
    info.suggestedSoundType = static_cast<AudioKit::SoundType>(legacy.soundType);
    info.format = legacy.sampleFormat;
    info.defaultFrequency = m_Frequency;
    info.numChannels = m_Channels;
    // In bytes over all channels: 2 channels of 44100 frames take 2 * 44100 * 4 = 352800.
    info.length = static_cast<unsigned int>(m_Channels) * static_cast<unsigned int>(legacy.lengthSamples) * kFloatBytes;
    info.pcmReadCallback = &ScriptPCMReadCallback;
    info.pcmSetPositionCallback = &ScriptPCMSetPositionCallback;
    // MODE_OPENUSER makes the kit take format, rate, channels and length from info and the samples
    // from the callbacks, instead of opening a file.
    const AudioKit::Mode common = AudioKit::MODE_OPENUSER | AudioKit::MODE_SOFTWARE | AudioKit::MODE_3D | AudioKit::MODE_LOOP_NORMAL;
    // As a stream, the sound asks the script for blocks while it plays. As a sample, it is filled
    // whole when made, so the script must deliver the full length then.
    const AudioKit::Mode mode = common | (legacy.streamAsStream ? AudioKit::MODE_CREATESTREAM : AudioKit::MODE_CREATESAMPLE);
    AUDIO_KIT_CHECK(soundManager->CreateSoundInternal(GetName(), mode, &info, m_Sound, 0, this));
}

void AudioClip::DisposeFedSoundNow()
{
    SoundManager* soundManager = GetSoundManager();
    SoundHandle::Instance* instance = m_Sound.GetInstance();
    // Only script-fed and queued sounds call back into the clip. Others return here and are left
    // to the ordinary release.
    if (m_LegacyData == nullptr || (!m_LegacyData->scriptFed && m_LegacyData->queuedDataSource == nullptr) || instance == nullptr ||
        soundManager == nullptr)
        return;
    // The instance was fetched before the handle is released, since the handle is the way to it.
    // The flush then has to follow at once: until it returns, the stream thread may still be using
    // this clip.
    instance->Dispose();
    m_Sound.Release();
    // Destroying the kit sound waits for a read of it the stream thread is in.
    soundManager->FlushDisposedSounds();
}

// The kit reads ahead of the queue: a queue that runs dry leaves the stream waiting, not ended.
AudioKit::Result AudioClip::QueuedPCMRead(AudioKit::Sound* sound, void* data, unsigned int length)
{
    // Tested apart from ClipOfSound, which returns null both for a sound without a record yet and
    // for one without a clip. The first should be tried again; the second is an error.
    void* userData = nullptr;
    sound->getUserData(&userData);
    // Until the sound manager has taken the new sound it has no handle record: not an end.
    if (userData == nullptr)
        return AudioKit::ERR_NOT_READY;
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr)
        return AudioKit::ERR_FILE_NOT_FOUND;
    // A short queue reports "not ready", so the kit asks again for the same block later and no
    // queued bytes are lost.
    return clip->GetQueuedAudioData(&data, length) ? AudioKit::OK : AudioKit::ERR_NOT_READY;
}

AudioKit::Result AudioClip::ScriptPCMReadCallback(AudioKit::Sound* sound, void* data, unsigned int length)
{
    AudioClip* clip = ClipOfSound(sound);
    // Without a clip there is nobody to ask for samples, so the sound is told it has ended.
    if (clip == nullptr)
        return AudioKit::ERR_FILE_EOF;
    // Answers with silence and success, so the stream keeps running instead of failing.
    if (clip->m_LegacyData == nullptr)
    {
        ReportNonLegacyClip("static FMOD_RESULT AudioClip::ScriptPCMReadCallback(FMOD_SOUND *, void *, unsigned int)");
        std::memset(data, 0, length);
        return AudioKit::OK;
    }
    // Success is reported whatever the script did: the reader leaves silence in the block when it
    // raises or cannot run.
    clip->InvokeScriptReader(data, length);
    return AudioKit::OK;
}

AudioKit::Result AudioClip::ScriptPCMSetPositionCallback(AudioKit::Sound* sound, int, unsigned int position, AudioKit::TimeUnit)
{
    AudioClip* clip = ClipOfSound(sound);
    if (clip == nullptr)
        return AudioKit::ERR_FILE_COULD_NOT_SEEK;
    // Seeking still succeeds for a clip without LegacyData, matching the silent reads above.
    if (clip->m_LegacyData == nullptr)
    {
        ReportNonLegacyClip("static FMOD_RESULT AudioClip::ScriptPCMSetPositionCallback(FMOD_SOUND *, int, unsigned int, FMOD_TIMEUNIT)");
        return AudioKit::OK;
    }
    clip->InvokeScriptSetPosition(position);
    return AudioKit::OK;
}

// Runs on the kit's stream thread for streams; the block stays silent when the script raises or
// cannot run.
void AudioClip::InvokeScriptReader(void* data, unsigned int length)
{
    // Clearing first means that every early return below leaves silence rather than whatever the
    // kit's buffer held.
    std::memset(data, 0, length);
    // The kit's stream thread is not one the script runtime started, so it has to be attached
    // before it touches managed objects.
    ScopedManagedThreadAttachment attachment(GetManagedRootDomain());
    AudioManager* manager = GetAudioManagerPtr();
    // The cache is looked up only when managed code can be called; otherwise it stays null and the
    // test below ends the call.
    AudioScriptBufferCache* cache = attachment.CanCallManagedCode() && manager != nullptr ? manager->FindScriptBufferCache() : nullptr;
    ManagedObjectPtr wrapper = GetCachedScriptingObject();
    const ScriptMethodRef method = GetAudioScriptClasses().invokePCMReaderCallback;
    if (cache == nullptr || wrapper == nullptr || !method)
        return;
    // Held through the script call and the copy, because the array belongs to the cache: another
    // clip's reader could otherwise refill it before its samples are copied out.
    ScopedMutexLock lock(cache->GetPCMLock());
    // The array is sized in floats: a block of 4096 bytes asks for 1024.
    ManagedArrayPtr samples = cache->GetPCMArray(static_cast<int32_t>(length / kFloatBytes));
    if (samples == nullptr)
        return;
    ScriptingInvocation invocation(wrapper, method);
    invocation.arguments.AddArray(samples);
    invocation.logContext = GetInstanceID();
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
    // A block half filled before an exception is dropped as a whole. The length is rounded down to
    // whole floats: of 4098 bytes 4096 are copied and the last two stay zero.
    if (exception == nullptr)
        std::memcpy(data, ManagedArrayElementAddress(samples, 0, sizeof(float)), length / kFloatBytes * kFloatBytes);
}

void AudioClip::InvokeScriptSetPosition(unsigned int position)
{
    ScopedManagedThreadAttachment attachment(GetManagedRootDomain());
    ManagedObjectPtr wrapper = GetCachedScriptingObject();
    const ScriptMethodRef method = GetAudioScriptClasses().invokePCMSetPositionCallback;
    // The callback is optional: with no wrapper or no method, nothing is called and the kit is
    // still told that the seek succeeded.
    if (!attachment.CanCallManagedCode() || wrapper == nullptr || !method)
        return;
    ScriptingInvocation invocation(wrapper, method);
    invocation.arguments.AddInt(static_cast<int32_t>(position));
    invocation.logContext = GetInstanceID();
    // No exception is collected here, unlike in the reader, because no result depends on whether
    // the script succeeded.
    invocation.Invoke();
}
