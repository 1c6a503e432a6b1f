#pragma once
#include <string>
#include <vector>

#include "Platform/AudioKit/AudioKitResult.h"
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/SampleClip.h"

class IWWWStream;
class SharedDownloadStream;

// The stored sound asset. Preloaded clips open their kit sound while they are read (possibly on
// the loading thread) and hand it to the sound manager in their main-thread post-load.
class AudioClip : public SampleClip
{
    QUORL_DECLARE_OBJECT_CLASS(AudioClip, SampleClip, 83)
    QUORL_DECLARE_TRANSFER()

public:
    // What a clip built at run time keeps besides the stored fields.
    struct LegacyData
    {
        int32_t soundType = 0;
        AudioKit::SoundFormat sampleFormat = AudioKit::SOUND_FORMAT_NONE;
        // Bytes pushed by the engine and not yet read by the kit (guarded by the queue's mutex).
        std::vector<uint8_t> queuedSamples;
        // A clip whose samples come from its script's reader callback.
        bool scriptFed = false;
        int32_t lengthSamples = 0;
        bool streamAsStream = true;
        // The download the clip plays (one reference).
        SharedDownloadStream* stream = nullptr;
        // Whoever pushes the queued samples; the clip's sound reads the queue while it is set.
        const void* queuedDataSource = nullptr;
        bool streaming = false;
        bool compressed = false;
    };

    explicit AudioClip(MemoryLabel label) : SampleClip(label) {}
    ~AudioClip() override;

    void OnPostLoadThreaded() override;
    void OnPostLoad(int mode) override;
    // Releases the current sound and makes it anew; true when one exists.
    bool CreateSound();
    // Makes the clip play a download through the stream (the sound type 0: from the URL's
    // extension). On success the clip owns the stream; on failure the caller keeps it.
    bool InitStream(IWWWStream* stream, const char* url, bool streaming, bool compressed, int32_t soundType);
    // A clip built at run time makes its sound once its data allows (a download decoded whole
    // waits for its end); the others load theirs from the resource.
    void CreateSoundHandle() override;
    // Makes a clip fed by its script's reader: lengthSamples frames of 32-bit float samples,
    // read as the kit plays them (stream) or all at once when the sound is made.
    bool InitScriptFed(int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream);
    // Makes a clip that plays the samples its source queues (mono 16-bit at 22050 Hz, an open
    // stream that waits while the queue runs dry).
    bool InitQueuedSamples(const void* source);
    // Appends samples for a queued-sample clip's sound.
    void QueueAudioData(const void* bytes, size_t count);
    // Moves the queue's first count bytes to destination; false (and nothing moved) while the
    // queue holds fewer. Runs on the kit's stream thread.
    bool GetQueuedAudioData(void** destination, unsigned int count);
    bool IsScriptFed() const { return m_LegacyData != nullptr && m_LegacyData->scriptFed; }
    bool IsQueued() const { return m_LegacyData != nullptr && m_LegacyData->queuedDataSource != nullptr; }
    int32_t GetFrequency() const override;
    float GetLength() const override;

protected:
    void CleanupBeforeDelete() override;

private:
    void MakeDownloadSound();
    void MakeQueuedSampleSound();
    void MakeScriptFedSound();
    LegacyData& RequireLegacyData();
    // The kit's callbacks for the sounds above; their user data is the sound's handle record.
    static AudioKit::Result QueuedPCMRead(AudioKit::Sound* sound, void* data, unsigned int length);
    static AudioKit::Result ScriptPCMReadCallback(AudioKit::Sound* sound, void* data, unsigned int length);
    static AudioKit::Result ScriptPCMSetPositionCallback(AudioKit::Sound* sound, int subSound, unsigned int position, AudioKit::TimeUnit unit);
    void InvokeScriptReader(void* data, unsigned int length);
    // A fed clip's sound calls back into the clip from the kit's thread: it goes with the clip,
    // its voices stopped, not at the sound manager's next update.
    void DisposeFedSoundNow();
    void InvokeScriptSetPosition(unsigned int position);
    void ReleaseDownloadStream();

    // The kit sound opened while reading, not yet handed to the sound manager.
    SoundHandle::Instance* m_PendingSound = nullptr;
    LegacyData* m_LegacyData = nullptr;
};

// The extension of a URL's file name: the text after the last '.' that follows the last '/',
// lower-cased (a query string stays part of it); empty without one.
std::string ExtensionOfURL(const char* url);
