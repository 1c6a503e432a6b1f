#include "Runtime/Audio/AudioManager.h"
#include "Platform/AudioKit/System.h"
#include "Runtime/Audio/DownloadStreamFileCallbacks.h"

namespace
{
constexpr unsigned int kDownloadDecodeBufferBytes = 16384;
constexpr unsigned int kQueuedDecodeBufferBytes = 4096;
constexpr int kQueuedFrequency = 22050;

AudioKit::Mode DownloadSoundMode(int32_t soundType, bool streaming, bool compressed)
{
    AudioKit::Mode mode = AudioKit::MODE_SOFTWARE | AudioKit::MODE_3D | AudioKit::MODE_LOOP_OFF;
    mode |= streaming ? AudioKit::MODE_CREATESTREAM : compressed ? AudioKit::MODE_CREATECOMPRESSEDSAMPLE : AudioKit::MODE_CREATESAMPLE;
    // MPEG data may start after junk or tags: the decoder searches for its first frame.
    mode |= soundType == AudioKit::SOUND_TYPE_MPEG ? AudioKit::MODE_MPEGSEARCH : AudioKit::MODE_IGNORETAGS;
    if (soundType == AudioKit::SOUND_TYPE_RAW)
        mode |= AudioKit::MODE_OPENRAW;
    return mode;
}
}

AudioKit::Sound* AudioManager::CreateStreamSound(SharedDownloadStream* stream, int32_t soundType, int32_t channels, int32_t frequency, bool streaming, bool compressed)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    info.numChannels = channels;
    info.defaultFrequency = frequency;
    info.format = AudioKit::SOUND_FORMAT_NONE;
    info.decodeBufferSize = kDownloadDecodeBufferBytes;
    info.suggestedSoundType = static_cast<AudioKit::SoundType>(soundType);
    info.userOpen = &DownloadStreamOpen;
    info.userClose = &DownloadStreamClose;
    info.userRead = &DownloadStreamRead;
    info.userSeek = &DownloadStreamSeek;
    info.userData = stream;
    // The kit hands the "name" to the open callback: that is how it receives the stream.
    return CreateSoundOrKeepError(reinterpret_cast<const char*>(stream), DownloadSoundMode(soundType, streaming, compressed), info);
}

// The sound's user data stays empty until the sound manager takes it: read callbacks tell a
// sound not yet taken from one of another owner.
AudioKit::Sound* AudioManager::CreatePCMReaderSound(AudioKit::SoundPCMReadCallback read)
{
    if (m_FMODSystem == nullptr)
        return nullptr;
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    info.length = 0xffffffffu;
    info.decodeBufferSize = kQueuedDecodeBufferBytes;
    info.format = AudioKit::SOUND_FORMAT_PCM16;
    info.defaultFrequency = kQueuedFrequency;
    info.numChannels = 1;
    info.pcmReadCallback = read;
    const AudioKit::Mode mode = AudioKit::MODE_IGNORETAGS | AudioKit::MODE_OPENUSER | AudioKit::MODE_CREATESTREAM | AudioKit::MODE_SOFTWARE | AudioKit::MODE_3D | AudioKit::MODE_LOOP_OFF;
    return CreateSoundOrKeepError(nullptr, mode, info);
}

AudioKit::Sound* AudioManager::CreateSoundOrKeepError(const char* name, AudioKit::Mode mode, AudioKit::CreateSoundExInfo& info)
{
    AudioKit::Sound* sound = nullptr;
    const AudioKit::Result result = m_FMODSystem->createSound(name, mode, &info, &sound);
    if (result == AudioKit::OK)
        return sound;
    m_LastErrorText = AudioKit::GetErrorString(result);
    m_LastErrorCode = result;
    return nullptr;
}
