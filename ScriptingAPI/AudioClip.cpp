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

void AudioClip::InvokePCMReaderCallback_Internal(VArrayOf<float>* data)
{
    if (m_PCMReaderCallback != nullptr)
        Vaxo::InvokeDelegate<void>(m_PCMReaderCallback, data);
}

void AudioClip::InvokePCMSetPositionCallback_Internal(int32_t position)
{
    if (m_PCMSetPositionCallback != nullptr)
        Vaxo::InvokeDelegate<void>(m_PCMSetPositionCallback, position);
}

void RegisterAudioClipClass(const char* image)
{
    Vaxo::Delegate<PCMReaderCallback>(image, "QuorlEngine", "PCMReaderCallback");
    Vaxo::Delegate<PCMSetPositionCallback>(image, "QuorlEngine", "PCMSetPositionCallback");
    Vaxo::Class<AudioClip, Object>(image, "QuorlEngine", "AudioClip")
        .Field<&AudioClip::m_PCMReaderCallback>("m_PCMReaderCallback", kVFieldAttrPrivate)
        .Field<&AudioClip::m_PCMSetPositionCallback>("m_PCMSetPositionCallback", kVFieldAttrPrivate)
        .Method<&AudioClip::get_length>("get_length")
        .Method<&AudioClip::InvokePCMReaderCallback_Internal>("InvokePCMReaderCallback_Internal")
        .Method<&AudioClip::InvokePCMSetPositionCallback_Internal>("InvokePCMSetPositionCallback_Internal");
}
}
