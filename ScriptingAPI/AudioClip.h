#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
// Fills the array with the clip's next samples.
struct PCMReaderCallback : VDelegate
{
    using Signature = void(VArrayOf<float>*);
};
// Tells the script the clip's new read position.
struct PCMSetPositionCallback : VDelegate
{
    using Signature = void(int32_t);
};

// QuorlEngine.AudioClip: a sound asset; scripts read its length in seconds. A clip a script makes
// may supply its samples through its callbacks, which the engine calls through the entries below.
struct AudioClip : Object
{
    PCMReaderCallback* m_PCMReaderCallback;
    PCMSetPositionCallback* m_PCMSetPositionCallback;

    // A clip of lengthSamples frames that asks reader for its samples: as it plays when stream
    // is set, else all at once now. Raises ArgumentException for a length, channel count or
    // frequency below 1.
    static AudioClip* Create(VString* name, int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream,
                             PCMReaderCallback* reader, PCMSetPositionCallback* setPosition);
    static AudioClip* Construct_Internal();
    void Init_Internal(VString* name, int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream);
    // A clip that plays the samples a script queues with QueueSamples, as mono at 22050 Hz; while
    // the queue runs dry it waits, silent, instead of ending. Its length is 0.
    static AudioClip* CreateQueued(VString* name);
    void InitQueued_Internal(VString* name);
    // Appends samples (-1 to 1; beyond is clipped) to a queued clip's queue. Raises
    // ArgumentNullException for a null array; a clip not made by CreateQueued reports it.
    void QueueSamples(VArrayOf<float>* samples);

    float get_length();
    // Called by the engine; a clip without the callback does nothing.
    void InvokePCMReaderCallback_Internal(VArrayOf<float>* data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);
};

void RegisterAudioClipClass(const char* image);
}
