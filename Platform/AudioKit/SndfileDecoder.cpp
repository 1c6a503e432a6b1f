// WAV and AIFF through libsndfile, reading through the sound's byte source.
#include "Platform/AudioKit/Decoder.h"
#include "Platform/AudioKit/DecoderLibraries.h"

namespace AudioKit
{
namespace
{
// The bytes libsndfile reads, and whether a read of them failed: libsndfile takes a failed read for
// the end of the data, which would end (or loop) the sound early.
struct VirtualFile
{
    // Not owned here; the decoder's m_Source keeps it alive.
    ByteSource* source;
    bool readFailed = false;
};

ByteSource& SourceOf(void* user)
{
    return *static_cast<VirtualFile*>(user)->source;
}

sf_count_t VirtualLength(void* user)
{
    return static_cast<sf_count_t>(SourceOf(user).Size());
}

sf_count_t VirtualSeek(sf_count_t offset, int whence, void* user)
{
    ByteSource* source = &SourceOf(user);
    // Turns the three whence modes into an absolute position: in 1000 bytes, SEEK_END with -100
    // gives 900. A target before the start is refused before the cast to unsigned could turn it
    // into a huge one.
    sf_count_t base = whence == SEEK_CUR ? static_cast<sf_count_t>(source->Tell()) : whence == SEEK_END ? static_cast<sf_count_t>(source->Size()) : 0;
    sf_count_t target = base + offset;
    if (target < 0 || source->Seek(static_cast<uint64_t>(target)) != OK)
        return -1;
    return target;
}

sf_count_t VirtualRead(void* buffer, sf_count_t count, void* user)
{
    uint64_t got = 0;
    Result result = SourceOf(user).Read(buffer, static_cast<uint64_t>(count), &got);
    // The end of the data and data that has not arrived yet are not damage. The flag is never
    // cleared, so after a real failure each later Read of the decoder reports ERR_FILE_BAD.
    if (result != OK && result != ERR_FILE_EOF && result != ERR_NOT_READY)
        static_cast<VirtualFile*>(user)->readFailed = true;
    return static_cast<sf_count_t>(got);
}

sf_count_t VirtualWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t VirtualTell(void* user)
{
    return static_cast<sf_count_t>(SourceOf(user).Tell());
}

// Names the stored format for reporting only, since Read delivers floats whatever it is. Doubles
// are reported as float, and subtypes without a case as 16-bit.
SoundFormat FormatOf(int subtype)
{
    switch (subtype)
    {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8: return SOUND_FORMAT_PCM8;
        case SF_FORMAT_PCM_24: return SOUND_FORMAT_PCM24;
        case SF_FORMAT_PCM_32: return SOUND_FORMAT_PCM32;
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE: return SOUND_FORMAT_PCMFLOAT;
        default: return SOUND_FORMAT_PCM16;
    }
}

// Holds a libsndfile handle over a byte source it owns. The handle keeps the address of m_Virtual,
// so the object must not move while the file is open.
class SndfileDecoder : public Decoder
{
public:
    SndfileDecoder(const SndfileLibrary& library, ByteSourcePtr source) : m_Library(library), m_Source(std::move(source)), m_Virtual {m_Source.get()} {}
    ~SndfileDecoder() override
    {
        // Closed here, before the members go, because the handle refers to m_Virtual and through
        // it to the source. It is null when opening failed.
        if (m_File != nullptr)
            m_Library.sf_close(m_File);
    }

    Result Open(SoundType type)
    {
        SF_VIRTUAL_IO io = {&VirtualLength, &VirtualSeek, &VirtualRead, &VirtualWrite, &VirtualTell};
        SF_INFO info = {};
        m_File = m_Library.sf_open_virtual(&io, SFM_READ, &info, &m_Virtual);
        if (m_File == nullptr)
            return ERR_FORMAT;
        // The handle stays set when this refuses the file; the destructor closes it.
        if (info.channels < 1 || info.channels > kMaxChannels || info.samplerate < 1 || info.frames < 0)
            return ERR_FORMAT;
        m_Format.type = type;
        m_Format.format = FormatOf(info.format & SF_FORMAT_SUBMASK);
        m_Format.bits = BytesPerSample(m_Format.format) * 8;
        m_Format.channels = info.channels;
        m_Format.frequency = info.samplerate;
        m_Format.lengthFrames = static_cast<uint64_t>(info.frames);
        return OK;
    }

    Result Read(float* out, uint32_t frames, uint32_t* framesRead) override
    {
        // Counts frames, not samples, so out must have room for frames times channels floats.
        sf_count_t got = m_Library.sf_readf_float(m_File, out, frames);
        *framesRead = got > 0 ? static_cast<uint32_t>(got) : 0;
        // Tested before the short count below, or a failed read would pass for the normal end. The
        // frames that did arrive are still reported in framesRead.
        if (m_Library.sf_error(m_File) != SF_ERR_NO_ERROR || m_Virtual.readFailed)
            return ERR_FILE_BAD;
        return *framesRead < frames ? ERR_FILE_EOF : OK;
    }

    Result Seek(uint64_t frame) override
    {
        return m_Library.sf_seek(m_File, static_cast<sf_count_t>(frame), SEEK_SET) < 0 ? ERR_INVALID_POSITION : OK;
    }

private:
    const SndfileLibrary& m_Library;
    ByteSourcePtr m_Source;
    // Must stay declared after m_Source: members are initialized in this order, and its
    // initializer takes the pointer from m_Source.
    VirtualFile m_Virtual;
    SNDFILE* m_File = nullptr;
};
}

Result OpenSndfileDecoder(ByteSourcePtr source, SoundType type, DecoderPtr& decoder)
{
    const SndfileLibrary* library = GetSndfileLibrary();
    if (library == nullptr)
        return ERR_PLUGIN_MISSING;
    // Owns the decoder during the attempt, so a failed Open frees it together with the source and
    // leaves the caller's decoder untouched.
    DecoderPtr made(new SndfileDecoder(*library, std::move(source)));
    Result result = static_cast<SndfileDecoder*>(made.get())->Open(type);
    if (result == OK)
        decoder = std::move(made);
    return result;
}
}
