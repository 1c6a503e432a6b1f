// MPEG audio (MP2, MP3) through libmpg123, reading through the sound's byte source.
#include "Platform/AudioKit/Decoder.h"
#include "Platform/AudioKit/DecoderLibraries.h"

namespace AudioKit
{
namespace
{
// What the library reads through: the sound's bytes, and whether they ran out before their end
// (a download still arriving). The library then sees the end of its data; the decoder answers
// "not ready" and goes back to where its output stopped once more bytes came.
struct MpegInput
{
    ByteSource* source;
    bool starved = false;
};

mpg123_ssize_t HandleRead(void* user, void* buffer, size_t size)
{
    MpegInput* input = static_cast<MpegInput*>(user);
    uint64_t got = 0;
    Result result = input->source->Read(buffer, size, &got);
    if (result == ERR_NOT_READY)
    {
        input->starved = true;
        return 0;
    }
    if (result != OK && result != ERR_FILE_EOF)
        return -1;
    return static_cast<mpg123_ssize_t>(got);
}

off_t HandleSeek(void* user, off_t offset, int whence)
{
    ByteSource* source = static_cast<MpegInput*>(user)->source;
    int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(source->Tell()) : whence == SEEK_END ? static_cast<int64_t>(source->Size()) : 0;
    int64_t target = base + offset;
    if (target < 0 || source->Seek(static_cast<uint64_t>(target)) != OK)
        return -1;
    return static_cast<off_t>(target);
}

class MpegDecoder : public Decoder
{
public:
    MpegDecoder(const Mpg123Library& library, ByteSourcePtr source) : m_Library(library), m_Source(std::move(source)), m_Input {m_Source.get()} {}
    ~MpegDecoder() override
    {
        if (m_Handle != nullptr)
        {
            m_Library.mpg123_close(m_Handle);
            m_Library.mpg123_delete(m_Handle);
        }
    }

    Result Open()
    {
        m_Handle = m_Library.mpg123_new(nullptr, nullptr);
        if (m_Handle == nullptr)
            return ERR_MEMORY;
        // The end of a download is not there to peek at; our reader seeks whatever it holds.
        m_Library.mpg123_param(m_Handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_PEEK_END | MPG123_FORCE_SEEKABLE, 0.0);
        m_Library.mpg123_format_none(m_Handle);
        static const long kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
        for (long rate : kRates)
            m_Library.mpg123_format(m_Handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        if (m_Library.mpg123_replace_reader_handle(m_Handle, &HandleRead, &HandleSeek, nullptr) != MPG123_OK)
            return ERR_INTERNAL;
        long rate = 0;
        int channels = 0;
        Result opened = OpenStream(&rate, &channels);
        if (opened != OK)
            return opened;
        m_Library.mpg123_scan(m_Handle);
        const bool partial = m_Input.starved;
        if (partial)
        {
            // The scan stopped at the bytes there so far and took their end for the sound's: start
            // afresh, with the length the stream's header gives, if any.
            opened = OpenStream(&rate, &channels);
            if (opened != OK)
                return opened;
        }
        off_t length = m_Library.mpg123_length(m_Handle);
        m_Format.type = SOUND_TYPE_MPEG;
        m_Format.format = SOUND_FORMAT_PCM16;
        m_Format.channels = channels;
        m_Format.frequency = static_cast<int>(rate);
        m_Format.lengthFrames = length > 0 ? static_cast<uint64_t>(length) : (partial ? kUnknownLength : 0);
        return OK;
    }

    Result Read(float* out, uint32_t frames, uint32_t* framesRead) override
    {
        size_t frameBytes = sizeof(float) * static_cast<size_t>(m_Format.channels);
        size_t done = 0;
        *framesRead = 0;
        if (m_Input.starved)
        {
            Result resumed = ResumeAt(m_NextFrame);
            if (resumed != OK)
                return resumed;
        }
        unsigned char* target = reinterpret_cast<unsigned char*>(out);
        while (done < frames * frameBytes)
        {
            size_t got = 0;
            int status = m_Library.mpg123_read(m_Handle, target + done, frames * frameBytes - done, &got);
            done += got;
            if (status == MPG123_DONE)
                break;
            if (status == MPG123_NEW_FORMAT)
                continue;
            if (status != MPG123_OK && !m_Input.starved)
            {
                *framesRead = static_cast<uint32_t>(done / frameBytes);
                m_NextFrame += *framesRead;
                return ERR_FILE_BAD;
            }
            if (status != MPG123_OK)
                break;
        }
        *framesRead = static_cast<uint32_t>(done / frameBytes);
        m_NextFrame += *framesRead;
        if (m_Input.starved)
            return ERR_NOT_READY;
        return *framesRead < frames ? ERR_FILE_EOF : OK;
    }

    Result Seek(uint64_t frame) override
    {
        m_NextFrame = frame;
        if (!m_Input.starved && m_Library.mpg123_seek(m_Handle, static_cast<off_t>(frame), SEEK_SET) >= 0)
            return OK;
        return m_Input.starved ? ResumeAt(frame) : ERR_INVALID_POSITION;
    }

private:
    // (Re)opens the library's stream on the bytes from their start.
    Result OpenStream(long* rate, int* channels)
    {
        m_Library.mpg123_close(m_Handle);
        m_Input.starved = false;
        if (m_Source->Seek(0) != OK || m_Library.mpg123_open_handle(m_Handle, &m_Input) != MPG123_OK)
            return ERR_FORMAT;
        int encoding = 0;
        if (m_Library.mpg123_getformat(m_Handle, rate, channels, &encoding) != MPG123_OK || *channels < 1 || *channels > 2 || *rate < 1)
            return m_Input.starved ? ERR_NOT_READY : ERR_FORMAT;
        return OK;
    }

    // After the data ran out the library holds its end as the stream's: a fresh stream seeks to
    // the frame, reading headers from the start, which gives the same samples as going on would.
    Result ResumeAt(uint64_t frame)
    {
        m_NextFrame = frame;
        long rate = 0;
        int channels = 0;
        Result opened = OpenStream(&rate, &channels);
        if (opened == OK && m_Library.mpg123_seek(m_Handle, static_cast<off_t>(frame), SEEK_SET) < 0)
            opened = m_Input.starved ? ERR_NOT_READY : ERR_INVALID_POSITION;
        m_Input.starved = opened == ERR_NOT_READY;
        return opened;
    }

    const Mpg123Library& m_Library;
    ByteSourcePtr m_Source;
    MpegInput m_Input;
    uint64_t m_NextFrame = 0;
    mpg123_handle* m_Handle = nullptr;
};
}

Result OpenMpegDecoder(ByteSourcePtr source, DecoderPtr& decoder)
{
    const Mpg123Library* library = GetMpg123Library();
    if (library == nullptr)
        return ERR_PLUGIN_MISSING;
    DecoderPtr made(new MpegDecoder(*library, std::move(source)));
    Result result = static_cast<MpegDecoder*>(made.get())->Open();
    if (result == OK)
        decoder = std::move(made);
    return result;
}
}
