/*
 * Finds out what kind of sound a byte source holds and hands the source to the matching decoder
 * opener. OpenDecoder reads the head, has DetectSoundType name it from tags at fixed offsets,
 * rewinds, then dispatches; raw data skips detection, since it carries no header. The source moves
 * along by ownership, so an early error return destroys it. Sample conversion to float stands
 * apart and keeps no state.
 */
#include "Platform/AudioKit/Decoder.h"

#include <cstring>

#include "Platform/AudioKit/SampleBank.h"

namespace AudioKit
{
namespace
{
bool HasTag(const unsigned char* head, size_t size, size_t at, const char* tag)
{
    size_t length = std::strlen(tag);
    // The size test comes first, so a head too short for the tag is a mismatch and memcmp stays
    // within the bytes.
    return size >= at + length && std::memcmp(head + at, tag, length) == 0;
}

bool IsModTag(const unsigned char* head, size_t size)
{
    static const char* const kTags[] = {"M.K.", "M!K!", "FLT4", "FLT8", "4CHN", "6CHN", "8CHN"};
    for (const char* tag : kTags)
        if (HasTag(head, size, 1080, tag))
            return true;
    return false;
}

bool IsMpegFrame(const unsigned char* head, size_t size)
{
    // A frame starts with eleven set bits: all of byte 0 and the top three of byte 1.
    if (size < 4 || head[0] != 0xff || (head[1] & 0xe0) != 0xe0)
        return false;
    int layer = (head[1] >> 1) & 3;
    int bitrate = head[2] >> 4;
    int rate = (head[2] >> 2) & 3;
    // These field values are reserved or invalid in a frame header. For ff fb 90, layer is 1,
    // bitrate 9 and rate 0, so it passes.
    return layer != 0 && bitrate != 15 && rate != 3;
}

bool IsByteSourceType(SoundType type)
{
    return type != SOUND_TYPE_USER && type != SOUND_TYPE_SAMPLEBANK;
}
}

int BytesPerSample(SoundFormat format)
{
    switch (format)
    {
        case SOUND_FORMAT_PCM8: return 1;
        case SOUND_FORMAT_PCM16: return 2;
        case SOUND_FORMAT_PCM24: return 3;
        case SOUND_FORMAT_PCM32:
        case SOUND_FORMAT_PCMFLOAT: return 4;
        default: return 0;
    }
}

void ConvertToFloat(const unsigned char* bytes, SoundFormat format, size_t count, float* out)
{
    for (size_t i = 0; i < count; ++i)
    {
        switch (format)
        {
            case SOUND_FORMAT_PCM8:
                // 8-bit samples are unsigned with silence at 128: 0 gives -1.0, 255 gives about
                // 0.992.
                out[i] = (static_cast<int>(bytes[i]) - 128) / 128.0f;
                break;
            case SOUND_FORMAT_PCM16:
            {
                int16_t value;
                std::memcpy(&value, bytes + i * 2, 2);
                out[i] = value / 32768.0f;
                break;
            }
            case SOUND_FORMAT_PCM24:
            {
                const unsigned char* b = bytes + i * 3;
                // Builds the value in the top 24 bits, then shifts down so the sign bit spreads:
                // ff ff ff becomes 0xffffff00, then -1.
                int32_t value = static_cast<int32_t>((static_cast<uint32_t>(b[0]) << 8) | (static_cast<uint32_t>(b[1]) << 16) | (static_cast<uint32_t>(b[2]) << 24)) >> 8;
                out[i] = value / 8388608.0f;
                break;
            }
            case SOUND_FORMAT_PCM32:
            {
                int32_t value;
                std::memcpy(&value, bytes + i * 4, 4);
                // Divides as double, as a float cannot hold every 32-bit value; rounding happens
                // once, in the cast.
                out[i] = static_cast<float>(value / 2147483648.0);
                break;
            }
            case SOUND_FORMAT_PCMFLOAT:
                std::memcpy(out + i, bytes + i * 4, 4);
                break;
            default:
                out[i] = 0.0f;
        }
    }
}

SoundType DetectSoundType(const unsigned char* head, size_t size)
{
    if (HasTag(head, size, 0, "RIFF") && HasTag(head, size, 8, "WAVE"))
        return SOUND_TYPE_WAV;
    if (HasTag(head, size, 0, "FORM") && (HasTag(head, size, 8, "AIFF") || HasTag(head, size, 8, "AIFC")))
        return SOUND_TYPE_AIFF;
    if (HasTag(head, size, 0, "OggS"))
        return SOUND_TYPE_OGGVORBIS;
    if (IsSampleBank(head, size))
        return SOUND_TYPE_SAMPLEBANK;
    if (HasTag(head, size, 0, "IMPM"))
        return SOUND_TYPE_IT;
    if (HasTag(head, size, 0, "Extended Module:"))
        return SOUND_TYPE_XM;
    if (HasTag(head, size, 44, "SCRM"))
        return SOUND_TYPE_S3M;
    if (IsModTag(head, size))
        return SOUND_TYPE_MOD;
    // The frame test checks only a few bits, so it runs after the longer tags have had their
    // chance.
    if (HasTag(head, size, 0, "ID3") || IsMpegFrame(head, size))
        return SOUND_TYPE_MPEG;
    return SOUND_TYPE_UNKNOWN;
}

Result OpenDecoder(ByteSourcePtr source, SoundType requested, const CreateSoundExInfo* info, DecoderPtr& decoder)
{
    if (requested == SOUND_TYPE_RAW)
    {
        if (info == nullptr)
            return ERR_INVALID_PARAM;
        return OpenRawDecoder(std::move(source), info->format, info->numChannels, info->defaultFrequency, decoder);
    }
    // Just long enough for the furthest tag: four bytes at 1080.
    unsigned char head[1084] = {};
    uint64_t got = 0;
    Result read = source->Read(head, sizeof(head), &got);
    // A sound shorter than the head may report its end here; got bounds what detection looks at.
    if (read != OK && read != ERR_FILE_EOF)
        return read;
    SoundType detected = DetectSoundType(head, static_cast<size_t>(got));
    // A sample bank is recognised yet refused, as it is not decoded from a plain byte source.
    if (detected == SOUND_TYPE_UNKNOWN || !IsByteSourceType(detected))
        return ERR_FORMAT;
    if (requested != SOUND_TYPE_UNKNOWN && requested != detected)
        return ERR_FORMAT;
    Result seek = source->Seek(0);
    if (seek != OK)
        return seek;
    switch (detected)
    {
        case SOUND_TYPE_WAV:
        case SOUND_TYPE_AIFF: return OpenSndfileDecoder(std::move(source), detected, decoder);
        case SOUND_TYPE_OGGVORBIS: return OpenVorbisDecoder(std::move(source), decoder);
        case SOUND_TYPE_MPEG: return OpenMpegDecoder(std::move(source), decoder);
        // Only IT, XM, S3M and MOD get here.
        default: return OpenModuleDecoder(std::move(source), detected, decoder);
    }
}
}
