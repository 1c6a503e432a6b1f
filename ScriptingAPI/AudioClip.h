#pragma once
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
// QuorlEngine.AudioClip: a sound asset; scripts read its length in seconds.
struct AudioClip : Object
{
    float get_length();
};

void RegisterAudioClipClass(const char* image);
}
