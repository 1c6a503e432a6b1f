#pragma once
#include "Platform/AudioKit/AudioKitTypes.h"

// The kit sound type a clip file's extension names (any case); SOUND_TYPE_UNKNOWN for others.
AudioKit::SoundType SoundTypeFromExtension(const char* extension);
// Whether clips of that extension can be played: a known type other than Ogg Vorbis, which the
// phone builds do not decode.
bool IsSoundTypeSupported(AudioKit::SoundType type);
