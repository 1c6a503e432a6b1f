#pragma once
#include <string>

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
        // The download the clip plays (one reference).
        SharedDownloadStream* stream = nullptr;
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
    int32_t GetFrequency() const override;
    float GetLength() const override;

protected:
    void CleanupBeforeDelete() override;

private:
    void MakeDownloadSound();
    void ReleaseDownloadStream();

    // The kit sound opened while reading, not yet handed to the sound manager.
    SoundHandle::Instance* m_PendingSound = nullptr;
    LegacyData* m_LegacyData = nullptr;
};

// The extension of a URL's file name: the text after the last '.' that follows the last '/',
// lower-cased (a query string stays part of it); empty without one.
std::string ExtensionOfURL(const char* url);
