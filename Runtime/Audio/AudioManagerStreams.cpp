#include "Runtime/Audio/AudioManager.h"
#include "Platform/AudioKit/System.h"
#include "Runtime/Audio/DownloadStreamFileCallbacks.h"

namespace
{
constexpr unsigned int kDownloadDecodeBufferBytes = 16384;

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
    AudioKit::Sound* sound = nullptr;
    // The kit hands the "name" to the open callback: that is how it receives the stream.
    const AudioKit::Result result = m_FMODSystem->createSound(reinterpret_cast<const char*>(stream), DownloadSoundMode(soundType, streaming, compressed), &info, &sound);
    if (result == AudioKit::OK)
        return sound;
    m_LastErrorText = AudioKit::GetErrorString(result);
    m_LastErrorCode = result;
    return nullptr;
}
