#pragma once
#include "Runtime/Audio/SampleClip.h"

// The stored sound asset. Preloaded clips open their kit sound while they are read (possibly on
// the loading thread) and hand it to the sound manager in their main-thread post-load.
class AudioClip : public SampleClip
{
    QUORL_DECLARE_OBJECT_CLASS(AudioClip, SampleClip, 83)
    QUORL_DECLARE_TRANSFER()

public:
    explicit AudioClip(MemoryLabel label) : SampleClip(label) {}

    void OnPostLoadThreaded() override;
    void OnPostLoad(int mode) override;
    // Releases the current sound and makes it anew from the resource; true when one exists.
    bool CreateSound();

protected:
    void CleanupBeforeDelete() override;

private:
    // The kit sound opened while reading, not yet handed to the sound manager.
    SoundHandle::Instance* m_PendingSound = nullptr;
};
