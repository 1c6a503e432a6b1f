#include "ScriptingAPI/AudioClip.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<float (*)(AudioClip*)> s_GetLength("QuorlEngine.AudioClip::get_length()");
}

float AudioClip::get_length() { return s_GetLength.Get()(this); }

void RegisterAudioClipClass(const char* image)
{
    Vaxo::Class<AudioClip, Object>(image, "QuorlEngine", "AudioClip").Method<&AudioClip::get_length>("get_length");
}
}
