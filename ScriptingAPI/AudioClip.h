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

    float get_length();
    // Called by the engine; a clip without the callback does nothing.
    void InvokePCMReaderCallback_Internal(VArrayOf<float>* data);
    void InvokePCMSetPositionCallback_Internal(int32_t position);
};

void RegisterAudioClipClass(const char* image);
}
