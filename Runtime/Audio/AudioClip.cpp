/*
 * Gives a sound clip its kit sound and takes it away again. A stored clip may open its sound while
 * being read and hands it over in the main-thread post-load. A clip built at run time carries a
 * LegacyData record, and CreateSoundHandle picks the maker from what that record holds: a
 * download, a sample queue or a script reader. While such a clip has a valid sound, its frequency
 * and length are asked of the sound instead of the stored fields. Teardown drops sounds before the
 * download stream.
 */
#include "Runtime/Audio/AudioClip.h"

#include <cctype>
#include <cstring>

#include "Platform/AudioKit/Sound.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/SharedDownloadStream.h"
#include "Runtime/Audio/SoundTypeFromExtension.h"
#include "Runtime/Audio/sound/SoundManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Core/Utilities/URLUserInfo.h"
#include "Runtime/Objects/IWWWStream.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(AudioClip)

namespace
{
// Set in OnPostLoad's mode when the clip was just read, so the threaded step had its chance to
// open the sound.
constexpr int kPostLoadAfterRead = 0x2;

// Tracker modules hold note patterns and instruments rather than one run of samples; InitStream
// refuses to stream them.
bool IsTrackerSoundType(int32_t type)
{
    return type == AudioKit::SOUND_TYPE_IT || type == AudioKit::SOUND_TYPE_MOD || type == AudioKit::SOUND_TYPE_S3M || type == AudioKit::SOUND_TYPE_XM;
}
}

std::string ExtensionOfURL(const char* url)
{
    const char* slash = std::strrchr(url, '/');
    // Searching from the last slash keeps a dot in a folder name from counting: "a.b/clip" gives
    // an empty extension, while "music/Theme.WAV" gives "wav" and "clip.wav?x=1" gives "wav?x=1".
    const char* dot = std::strrchr(slash != nullptr ? slash : url, '.');
    std::string extension = dot != nullptr ? dot + 1 : "";
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

// The order of the transfers and the Align calls make up the stored layout, so a change here
// changes how existing data is read. LegacyData is not transferred: a clip loaded from storage
// starts without it and uses SampleClip's way of making its sound.
template<class TransferVisitor>
void AudioClip::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_LoadType, "m_LoadType");
    transfer.Transfer(m_Channels, "m_Channels");
    transfer.Transfer(m_Frequency, "m_Frequency");
    transfer.Transfer(m_BitsPerSample, "m_BitsPerSample");
    transfer.Transfer(m_Length, "m_Length");
    transfer.Transfer(m_IsTrackerFormat, "m_IsTrackerFormat");
    transfer.Align();
    transfer.Transfer(m_SubsoundIndex, "m_SubsoundIndex");
    transfer.Transfer(m_PreloadAudioData, "m_PreloadAudioData");
    transfer.Transfer(m_LoadInBackground, "m_LoadInBackground");
    transfer.Transfer(m_Legacy3D, "m_Legacy3D");
    transfer.Align();
    transfer.Transfer(m_Resource, "m_Resource");
    transfer.Transfer(m_CompressionFormat, "m_CompressionFormat");
    transfer.Align();
}

QUORL_IMPLEMENT_TRANSFER(AudioClip)

// May run on the loading thread: only the kit sound is opened here.
void AudioClip::OnPostLoadThreaded()
{
    Super::OnPostLoadThreaded();
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->IsAudioDisabled() || manager->GetSoundManager() == nullptr)
        return;
    // The last test keeps a second call from overwriting, and so losing, a sound that is already
    // open and owned by this clip.
    if (!m_PreloadAudioData || IsStreaming() || m_Resource.m_Source.empty() || m_PendingSound != nullptr)
        return;
    manager->GetSoundManager()->CreateSoundInstance(&m_PendingSound, m_Resource.m_Source.c_str(), GetFMODModeForLoading(), this, static_cast<unsigned int>(m_Resource.m_Size), static_cast<unsigned int>(m_Resource.m_Offset), nullptr);
}

void AudioClip::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    // Without the bit nothing was opened ahead, so a preloaded clip makes its sound here. With it,
    // only a pending sound is handed over: a clip the threaded step skipped leaves with none.
    if ((mode & kPostLoadAfterRead) == 0)
    {
        if (m_PreloadAudioData && !IsStreaming())
            CreateSound();
        return;
    }
    if (m_PendingSound == nullptr)
        return;
    // The manager takes over the pending sound. With no manager to take it, the clip still owns it
    // and has to delete it.
    if (SoundManager* manager = GetSoundManager())
        m_Sound = manager->IntegrateFMODSound(m_PendingSound, m_Resource, GetStreamKind(), m_SubsoundIndex, SoundHandle::kLoadStateOpeningContainer);
    else
        QUORL_DELETE(m_PendingSound, kMemAudio);
    // Cleared on both paths, or CleanupBeforeDelete would delete the sound a second time.
    m_PendingSound = nullptr;
}

bool AudioClip::CreateSound()
{
    if (IsAudioDisabled())
        return false;
    ReleaseSound();
    CreateSoundHandle();
    // False can also mean "not yet", as for a download whose data has not arrived.
    return m_Sound.IsValid();
}

bool AudioClip::InitStream(IWWWStream* stream, const char* url, bool streaming, bool compressed, int32_t soundType)
{
    LegacyData& legacy = RequireLegacyData();
    // With no stream the clip still gets its LegacyData and so counts as built at run time, but no
    // sound is made.
    if (stream == nullptr)
        return true;
    const std::string extension = ExtensionOfURL(url);
    // A type given by the caller wins; the URL's extension is consulted only for the unknown type.
    const int32_t type = soundType != AudioKit::SOUND_TYPE_UNKNOWN ? soundType : SoundTypeFromExtension(extension.c_str());
    if (type == AudioKit::SOUND_TYPE_UNKNOWN)
    {
        // The URL is logged without its user name and password part.
        ErrorString(FormatString("Unable to determine the audio type from the URL (%s) . Please specify the type.", URLWithoutUserInfo(url).c_str()));
        return false;
    }
    if (streaming && IsTrackerSoundType(type))
    {
        ErrorString("Tracker files (XM/IT/MOD/S3M) cannot be streamed in realtime but must be fully downloaded before they can play.");
        return false;
    }
    if (type == AudioKit::SOUND_TYPE_OGGVORBIS)
    {
        ErrorString(FormatString("Streaming of '%s' on this platform is not supported", extension.c_str()));
        return false;
    }
    // The fields are stored only after the last check, so a refused stream leaves them as they
    // were and stays with the caller.
    legacy.soundType = type;
    legacy.stream = SharedDownloadStream::Create(stream);
    legacy.streaming = streaming;
    legacy.compressed = compressed;
    // The result is not passed on: the download has been accepted even when too little of it has
    // arrived to open a sound.
    CreateSound();
    return true;
}

// The first match wins: a download, then a queue, then a script reader. A LegacyData with none of
// them set makes no sound.
void AudioClip::CreateSoundHandle()
{
    if (m_LegacyData == nullptr)
        SampleClip::CreateSoundHandle();
    else if (m_LegacyData->stream != nullptr)
        MakeDownloadSound();
    else if (m_LegacyData->queuedDataSource != nullptr)
        MakeQueuedSampleSound();
    else if (m_LegacyData->scriptFed)
        MakeScriptFedSound();
}

// A stream opens as soon as bytes arrive; a sound decoded or kept whole waits for all of them.
// Until the kit can open it the clip has no sound, and the next play tries again.
void AudioClip::MakeDownloadSound()
{
    AudioManager* manager = GetAudioManagerPtr();
    SoundManager* soundManager = GetSoundManager();
    if (manager == nullptr || soundManager == nullptr || IsAudioDisabled())
        return;
    const LegacyData& legacy = *m_LegacyData;
    if (!legacy.streaming && !legacy.stream->Stream().IsDone())
        return;
    AudioKit::Sound* sound = manager->CreateStreamSound(legacy.stream, legacy.soundType, m_Channels, m_Frequency, legacy.streaming, legacy.compressed);
    if (sound == nullptr)
        return;
    AudioKit::Mode mode = AudioKit::MODE_DEFAULT;
    sound->getMode(&mode);
    // A stream has a single read position, so its sound is limited to one voice; a fully decoded
    // sound gets no such flag.
    m_Sound = soundManager->GetHandleFromFMODSound(sound, mode, legacy.streaming ? static_cast<uint32_t>(SoundHandle::kOneVoiceOnly) : 0u, this);
}

int32_t AudioClip::GetFrequency() const
{
    if (m_LegacyData == nullptr || IsAudioDisabled() || !m_Sound.IsValid())
        return m_Frequency;
    return static_cast<int32_t>(m_Sound->GetFrequency());
}

float AudioClip::GetLength() const
{
    // This test comes before the queue's, so a queued clip without a sound reports its stored
    // length rather than 0.
    if (m_LegacyData == nullptr || IsAudioDisabled() || !m_Sound.IsValid())
        return m_Length;
    // A queue has no end to measure.
    if (m_LegacyData->queuedDataSource != nullptr)
        return 0.0f;
    // Milliseconds to seconds: 2500 becomes 2.5.
    return m_Sound->GetLengthMS() * 0.001f;
}

void AudioClip::CleanupBeforeDelete()
{
    QUORL_DELETE(m_PendingSound, kMemAudio);
    m_PendingSound = nullptr;
    // Must run while LegacyData and its stream still exist, because the kit may be inside a
    // callback that uses this clip. The clip's stream reference is dropped last, after the base
    // class's cleanup.
    DisposeFedSoundNow();
    Super::CleanupBeforeDelete();
    ReleaseDownloadStream();
}

// Clearing the pointer lets both the cleanup and the destructor call this while the one reference
// is released just once.
void AudioClip::ReleaseDownloadStream()
{
    if (m_LegacyData == nullptr || m_LegacyData->stream == nullptr)
        return;
    m_LegacyData->stream->Release();
    m_LegacyData->stream = nullptr;
}

AudioClip::~AudioClip()
{
    // Does nothing after a normal cleanup. It has to precede the delete, since the stream pointer
    // lives in LegacyData.
    ReleaseDownloadStream();
    QUORL_DELETE(m_LegacyData, kMemAudio);
}
