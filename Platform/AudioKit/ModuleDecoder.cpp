// Tracker modules (IT, XM, S3M, MOD) through libopenmpt, rendered as stereo at 48 kHz.
#include "Platform/AudioKit/Decoder.h"
#include "Platform/AudioKit/DecoderLibraries.h"

namespace AudioKit
{
namespace
{
// Rendering, length and seeking share this rate, so a frame number means the same instant in each.
constexpr int kModuleRate = 48000;

class ModuleDecoder : public Decoder
{
public:
    explicit ModuleDecoder(const OpenmptLibrary& library) : m_Library(library) {}
    ~ModuleDecoder() override
    {
        if (m_Module != nullptr)
            m_Library.openmpt_module_destroy(m_Module);
    }

    // Reads the whole file into a buffer that lives only for this call; libopenmpt keeps what it
    // needs of it, so the source is not read again after opening.
    Result Open(ByteSource& source, SoundType type)
    {
        ByteBuffer bytes;
        Result read = source.ReadAll(bytes);
        if (read != OK)
            return read;
        int error = 0;
        m_Module = m_Library.openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr, nullptr, nullptr, &error, nullptr, nullptr);
        if (m_Module == nullptr)
            return ERR_FORMAT;
        double seconds = m_Library.openmpt_module_get_duration_seconds(m_Module);
        m_Format.type = type;
        m_Format.format = SOUND_FORMAT_PCM16;
        m_Format.channels = 2;
        m_Format.frequency = kModuleRate;
        // Truncates to whole frames: 2.5 seconds give 120000. A duration that is not positive
        // gives 0.
        m_Format.lengthFrames = seconds > 0 ? static_cast<uint64_t>(seconds * kModuleRate) : 0;
        return OK;
    }

    Result Read(float* out, uint32_t frames, uint32_t* framesRead) override
    {
        size_t got = m_Library.openmpt_module_read_interleaved_float_stereo(m_Module, kModuleRate, frames, out);
        *framesRead = static_cast<uint32_t>(got);
        // A short count is taken as the end, and the frames that did come still count: 300 out of
        // 1024 sets framesRead to 300 along with ERR_FILE_EOF.
        return got < frames ? ERR_FILE_EOF : OK;
    }

    Result Seek(uint64_t frame) override
    {
        // The cast comes before the division to keep fractions of a second: frame 72000 becomes
        // 1.5.
        m_Library.openmpt_module_set_position_seconds(m_Module, static_cast<double>(frame) / kModuleRate);
        return OK;
    }

private:
    const OpenmptLibrary& m_Library;
    openmpt_module* m_Module = nullptr;
};
}

Result OpenModuleDecoder(ByteSourcePtr source, SoundType type, DecoderPtr& decoder)
{
    const OpenmptLibrary* library = GetOpenmptLibrary();
    if (library == nullptr)
        return ERR_PLUGIN_MISSING;
    DecoderPtr made(new ModuleDecoder(*library));
    Result result = static_cast<ModuleDecoder*>(made.get())->Open(*source, type);
    // On failure the caller's decoder stays as it was.
    if (result == OK)
        decoder = std::move(made);
    return result;
}
}
