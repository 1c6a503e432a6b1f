#pragma once
// A decoder turns the bytes of one sound into interleaved 32-bit float frames.
#include <cstdint>
#include <memory>

#include "Platform/AudioKit/ByteSource.h"

namespace AudioKit
{
class Sound;

struct DecodedFormat
{
    SoundType type = SOUND_TYPE_UNKNOWN;
    SoundFormat format = SOUND_FORMAT_PCM16;
    int channels = 0;
    int frequency = 0;
    int bits = 16;
    // Frames in the sound; kUnknownLength for sounds whose end is not known ahead (user streams).
    uint64_t lengthFrames = 0;
    uint32_t loopStart = 0;
    uint32_t loopEnd = 0; // 0: the last frame
};
constexpr uint64_t kUnknownLength = UINT64_MAX;
constexpr int kMaxChannels = 8;

class Decoder : public KitObject
{
public:
    virtual ~Decoder() = default;
    const DecodedFormat& Format() const { return m_Format; }
    // Decodes up to frames frames. 22 once the end is reached (framesRead may then be short), 54
    // when the bytes are not there yet; other codes for damaged data.
    virtual Result Read(float* out, uint32_t frames, uint32_t* framesRead) = 0;
    virtual Result Seek(uint64_t frame) = 0;

protected:
    DecodedFormat m_Format;
};

struct DecoderDeleter
{
    void operator()(Decoder* decoder) const { delete decoder; }
};
typedef std::unique_ptr<Decoder, DecoderDeleter> DecoderPtr;

struct ByteSourceDeleter
{
    void operator()(ByteSource* source) const { delete source; }
};
typedef std::unique_ptr<ByteSource, ByteSourceDeleter> ByteSourcePtr;

// The type the bytes at the start of a sound say it is (SOUND_TYPE_UNKNOWN when none fits).
SoundType DetectSoundType(const unsigned char* head, size_t size);

// Opens a decoder of the requested type (SOUND_TYPE_UNKNOWN: by content) over the source. Bytes
// that are not of the requested type answer 25. Raw data takes its layout from the creation info.
Result OpenDecoder(ByteSourcePtr source, SoundType requested, const CreateSoundExInfo* info, DecoderPtr& decoder);

Result OpenSndfileDecoder(ByteSourcePtr source, SoundType type, DecoderPtr& decoder);
Result OpenVorbisDecoder(ByteSourcePtr source, DecoderPtr& decoder);
Result OpenMpegDecoder(ByteSourcePtr source, DecoderPtr& decoder);
Result OpenModuleDecoder(ByteSourcePtr source, SoundType type, DecoderPtr& decoder);
Result OpenRawDecoder(ByteSourcePtr source, SoundFormat format, int channels, int frequency, DecoderPtr& decoder);
// A sound whose frames come from the caller's PCM read callback.
Result OpenUserDecoder(Sound* sound, const CreateSoundExInfo& info, DecoderPtr& decoder);

// Converts count samples of format into floats; the number of bytes per sample of a format.
void ConvertToFloat(const unsigned char* bytes, SoundFormat format, size_t count, float* out);
int BytesPerSample(SoundFormat format);
}
