// Ogg Vorbis through libvorbisfile, reading through the sound's byte source.
#include <cstring>

#include "Platform/AudioKit/Decoder.h"
#include "Platform/AudioKit/DecoderLibraries.h"

namespace AudioKit
{
namespace
{
// libvorbisfile counts in items, as fread does, so the bytes read become whole items: 10 bytes at
// size 4 report 2. A size of 0 reports 0 instead of dividing by it.
size_t CallbackRead(void* buffer, size_t size, size_t count, void* user)
{
    uint64_t got = 0;
    static_cast<ByteSource*>(user)->Read(buffer, static_cast<uint64_t>(size) * count, &got);
    return size == 0 ? 0 : static_cast<size_t>(got / size);
}

int CallbackSeek(void* user, ogg_int64_t offset, int whence)
{
    ByteSource* source = static_cast<ByteSource*>(user);
    // SEEK_SET counts from 0. In a source of 1000 bytes, offset -100 from SEEK_END gives 900. A
    // negative target is refused before the unsigned cast could make it a huge position.
    int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(source->Tell()) : whence == SEEK_END ? static_cast<int64_t>(source->Size()) : 0;
    int64_t target = base + offset;
    if (target < 0 || source->Seek(static_cast<uint64_t>(target)) != OK)
        return -1;
    return 0;
}

long CallbackTell(void* user)
{
    return static_cast<long>(static_cast<ByteSource*>(user)->Tell());
}

class VorbisDecoder : public Decoder
{
public:
    VorbisDecoder(const VorbisfileLibrary& library, ByteSourcePtr source) : m_Library(library), m_Source(std::move(source)) {}
    ~VorbisDecoder() override
    {
        // Runs while m_Source is still alive, as members are destroyed after this body. A failed
        // open leaves nothing to clear.
        if (m_Open)
            m_Library.ov_clear(&m_File);
    }

    Result Open()
    {
        // No close callback: m_Source owns the byte source, so ov_clear must leave it alone.
        ov_callbacks callbacks = {&CallbackRead, &CallbackSeek, nullptr, &CallbackTell};
        if (m_Library.ov_open_callbacks(m_Source.get(), &m_File, nullptr, 0, callbacks) != 0)
            return ERR_FORMAT;
        // Set before the checks below, so that a stream they refuse is still cleared by the
        // destructor.
        m_Open = true;
        vorbis_info* info = m_Library.ov_info(&m_File, -1);
        if (info == nullptr || info->channels < 1 || info->channels > kMaxChannels || info->rate < 1)
            return ERR_FORMAT;
        ogg_int64_t total = m_Library.ov_pcm_total(&m_File, -1);
        m_Format.type = SOUND_TYPE_OGGVORBIS;
        m_Format.format = SOUND_FORMAT_PCM16;
        m_Format.channels = info->channels;
        m_Format.frequency = static_cast<int>(info->rate);
        // A negative total is an error code, such as for an unseekable stream, and gives a length
        // of 0.
        m_Format.lengthFrames = total > 0 ? static_cast<uint64_t>(total) : 0;
        return OK;
    }

    Result Read(float* out, uint32_t frames, uint32_t* framesRead) override
    {
        *framesRead = 0;
        int channels = m_Format.channels;
        while (*framesRead < frames)
        {
            float** planes = nullptr;
            int section = 0;
            // One call may return fewer frames than asked for, hence the loop.
            long got = m_Library.ov_read_float(&m_File, &planes, static_cast<int>(frames - *framesRead), &section);
            // Frames decoded before the end stay counted in framesRead, so a short last block
            // comes with ERR_FILE_EOF.
            if (got == 0)
                return ERR_FILE_EOF;
            // A gap in the data is not fatal; the next call carries on after it.
            if (got == OV_HOLE)
                continue;
            if (got < 0)
                return ERR_FILE_BAD;
            // Chained streams may change their channel count between sections, but out is laid out
            // for the first one.
            if (m_Library.ov_info(&m_File, section)->channels != channels)
                return ERR_FORMAT;
            float* target = out + static_cast<size_t>(*framesRead) * channels;
            // Interleaves the planes: in stereo, frame 3 of channel 1 lands at target[7].
            for (long frame = 0; frame < got; ++frame)
                for (int channel = 0; channel < channels; ++channel)
                    target[frame * channels + channel] = planes[channel][frame];
            *framesRead += static_cast<uint32_t>(got);
        }
        return OK;
    }

    Result Seek(uint64_t frame) override
    {
        return m_Library.ov_pcm_seek(&m_File, static_cast<ogg_int64_t>(frame)) == 0 ? OK : ERR_INVALID_POSITION;
    }

private:
    const VorbisfileLibrary& m_Library;
    ByteSourcePtr m_Source;
    OggVorbis_File m_File;
    bool m_Open = false;
};
}

Result OpenVorbisDecoder(ByteSourcePtr source, DecoderPtr& decoder)
{
    const VorbisfileLibrary* library = GetVorbisfileLibrary();
    if (library == nullptr)
        return ERR_PLUGIN_MISSING;
    DecoderPtr made(new VorbisDecoder(*library, std::move(source)));
    Result result = static_cast<VorbisDecoder*>(made.get())->Open();
    // On failure the caller's decoder is left untouched, and made destroys the new one together
    // with its source.
    if (result == OK)
        decoder = std::move(made);
    return result;
}
}
