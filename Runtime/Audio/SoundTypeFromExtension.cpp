/*
 * Matches a file extension, given without its dot, against a small table, so "MP3" and "mp2" both
 * give SOUND_TYPE_MPEG. A null extension counts as unknown, which IsSoundTypeSupported rejects.
 */
#include "Runtime/Audio/SoundTypeFromExtension.h"

#include <strings.h>

namespace
{
struct ExtensionType
{
    const char* extension;
    AudioKit::SoundType type;
};

constexpr ExtensionType kExtensionTypes[] = {
    {"ogg", AudioKit::SOUND_TYPE_OGGVORBIS}, {"mp2", AudioKit::SOUND_TYPE_MPEG}, {"mp3", AudioKit::SOUND_TYPE_MPEG},
    {"wav", AudioKit::SOUND_TYPE_WAV},       {"it", AudioKit::SOUND_TYPE_IT},    {"xm", AudioKit::SOUND_TYPE_XM},
    {"s3m", AudioKit::SOUND_TYPE_S3M},       {"mod", AudioKit::SOUND_TYPE_MOD},
};
}

AudioKit::SoundType SoundTypeFromExtension(const char* extension)
{
    if (extension == nullptr)
        return AudioKit::SOUND_TYPE_UNKNOWN;
    for (const ExtensionType& entry : kExtensionTypes)
        if (strcasecmp(entry.extension, extension) == 0)
            return entry.type;
    return AudioKit::SOUND_TYPE_UNKNOWN;
}

// Ogg is recognised by the table yet refused here, so a caller can tell an unsupported type from
// an unknown one.
bool IsSoundTypeSupported(AudioKit::SoundType type)
{
    return type != AudioKit::SOUND_TYPE_UNKNOWN && type != AudioKit::SOUND_TYPE_OGGVORBIS;
}
