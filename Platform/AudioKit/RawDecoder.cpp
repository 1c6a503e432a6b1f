// Headerless PCM laid out as the creation info says, and sounds fed by the caller's PCM callback.
#include <algorithm>

#include "Platform/AudioKit/Decoder.h"

namespace AudioKit
{
namespace
{
// Both decoders divide by the frame size in their constructors, so the Open functions check the
// layout first: a format without a fixed sample size, or zero channels, would make that size 0.
bool IsValidLayout(SoundFormat format, int channels, int frequency)
{
    return BytesPerSample(format) > 0 && channels >= 1 && channels <= kMaxChannels && frequency > 0;
}

class RawDecoder : public Decoder
{
public:
    RawDecoder(ByteSourcePtr source, SoundFormat format, int channels, int frequency) : m_Source(std::move(source))
    {
        m_Format.type = SOUND_TYPE_RAW;
        m_Format.format = format;
        m_Format.bits = BytesPerSample(format) * 8;
        m_Format.channels = channels;
        m_Format.frequency = frequency;
        // FrameBytes reads the format and channels set above, so this has to come after them.
        // Trailing bytes short of a frame are not counted: 1003 bytes of 16-bit stereo, at 4 bytes
        // a frame, give 250 frames.
        m_Format.lengthFrames = m_Source->Size() / FrameBytes();
    }

    Result Read(float* out, uint32_t frames, uint32_t* framesRead) override
    {
        *framesRead = 0;
        unsigned char bytes[4096];
        size_t frameBytes = FrameBytes();
        while (*framesRead < frames)
        {
            // Each pass takes as many whole frames as fit the stack buffer: 1024 for 16-bit
            // stereo.
            size_t chunk = std::min<size_t>(frames - *framesRead, sizeof(bytes) / frameBytes);
            uint64_t got = 0;
            Result result = m_Source->Read(bytes, chunk * frameBytes, &got);
            size_t whole = static_cast<size_t>(got / frameBytes);
            ConvertToFloat(bytes, m_Format.format, whole * m_Format.channels, out + static_cast<size_t>(*framesRead) * m_Format.channels);
            *framesRead += static_cast<uint32_t>(whole);
            // Checked after converting, so frames that arrive together with an end or "not ready"
            // answer are still delivered and counted.
            if (result != OK)
                return result;
        }
        return OK;
    }

    Result Seek(uint64_t frame) override
    {
        return m_Source->Seek(frame * FrameBytes()) == OK ? OK : ERR_INVALID_POSITION;
    }

private:
    size_t FrameBytes() const { return static_cast<size_t>(BytesPerSample(m_Format.format)) * m_Format.channels; }

    ByteSourcePtr m_Source;
};

// Pulls PCM from the caller's callback a chunk at a time. The callback reports no count, so OK
// stands for a completely filled chunk, and the decoder keeps its own position to know where a
// sound of known length ends.
class UserDecoder : public Decoder
{
public:
    UserDecoder(Sound* sound, const CreateSoundExInfo& info) : m_Sound(sound), m_Read(info.pcmReadCallback), m_SetPosition(info.pcmSetPositionCallback)
    {
        m_Format.type = SOUND_TYPE_USER;
        m_Format.format = info.format;
        m_Format.bits = BytesPerSample(info.format) * 8;
        m_Format.channels = info.numChannels;
        m_Format.frequency = info.defaultFrequency;
        // The length arrives in bytes, with the largest 32-bit value standing for unknown: 176400
        // bytes of 16-bit stereo are 44100 frames.
        m_Format.lengthFrames = info.length == 0xffffffffu ? kUnknownLength : info.length / FrameBytes();
        // Never 0, so an empty chunk in Read can only mean that the end was reached.
        m_ChunkFrames = info.decodeBufferSize > 0 ? info.decodeBufferSize : 4096;
    }

    Result Read(float* out, uint32_t frames, uint32_t* framesRead) override
    {
        *framesRead = 0;
        if (m_Read == nullptr)
            return ERR_FILE_EOF;
        m_Bytes.resize(static_cast<size_t>(m_ChunkFrames) * FrameBytes());
        while (*framesRead < frames)
        {
            uint32_t chunk = std::min(frames - *framesRead, m_ChunkFrames);
            // The inner min keeps the subtraction from wrapping after a seek past the end. With a
            // length of 1000, position 900 leaves at most 100 frames, and position 1200 leaves 0
            // instead of a huge count.
            if (m_Format.lengthFrames != kUnknownLength)
                chunk = static_cast<uint32_t>(std::min<uint64_t>(chunk, m_Format.lengthFrames - std::min(m_Position, m_Format.lengthFrames)));
            if (chunk == 0)
                return ERR_FILE_EOF;
            Result result = m_Read(m_Sound, m_Bytes.data(), static_cast<unsigned int>(chunk * FrameBytes()));
            // "Not ready" is passed on as it is; any other error ends the sound. Frames from
            // earlier passes stay counted, and the position does not move for the failed chunk.
            if (result != OK)
                return result == ERR_NOT_READY ? ERR_NOT_READY : ERR_FILE_EOF;
            ConvertToFloat(m_Bytes.data(), m_Format.format, static_cast<size_t>(chunk) * m_Format.channels, out + static_cast<size_t>(*framesRead) * m_Format.channels);
            *framesRead += chunk;
            m_Position += chunk;
        }
        return OK;
    }

    Result Seek(uint64_t frame) override
    {
        m_Position = frame;
        if (m_SetPosition == nullptr)
            return OK;
        // The callback takes a 32-bit position in frames, so larger ones are clamped rather than
        // wrapped.
        return m_SetPosition(m_Sound, 0, static_cast<unsigned int>(std::min<uint64_t>(frame, 0xffffffffu)), TIMEUNIT_PCM);
    }

private:
    size_t FrameBytes() const { return static_cast<size_t>(BytesPerSample(m_Format.format)) * m_Format.channels; }

    Sound* m_Sound;
    SoundPCMReadCallback m_Read;
    SoundPCMSetPositionCallback m_SetPosition;
    uint32_t m_ChunkFrames;
    uint64_t m_Position = 0;
    ByteBuffer m_Bytes;
};
}

Result OpenRawDecoder(ByteSourcePtr source, SoundFormat format, int channels, int frequency, DecoderPtr& decoder)
{
    if (!IsValidLayout(format, channels, frequency))
        return ERR_INVALID_PARAM;
    decoder.reset(new RawDecoder(std::move(source), format, channels, frequency));
    return OK;
}

Result OpenUserDecoder(Sound* sound, const CreateSoundExInfo& info, DecoderPtr& decoder)
{
    if (!IsValidLayout(info.format, info.numChannels, info.defaultFrequency))
        return ERR_INVALID_PARAM;
    decoder.reset(new UserDecoder(sound, info));
    return OK;
}
}
