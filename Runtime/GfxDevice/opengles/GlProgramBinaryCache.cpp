/*
 * Saves linked programs to disk and loads them back, one file per pair of driver description and
 * program text. ForCurrentContext picks the cache for the current driver and folder; Load then
 * tries to fill a program from its entry, and Store writes one from a program that is already
 * linked. Both derive the same path through EntryPath, and both do nothing while the cache is
 * disabled. A failed Load returns false, which leaves the caller to compile and link as usual.
 */
#include "Runtime/GfxDevice/opengles/GlProgramBinaryCache.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <vector>

#include "Runtime/Core/Files/FreshFile.h"
#include "Runtime/Core/Hash/MurmurHash.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"

namespace
{
constexpr char kMagic[4] = { 'Q', 'P', 'B', '1' };

// The entry's header; the driver description, the text and the binary follow it.
struct EntryHeader
{
    char magic[4];
    uint32_t format;
    uint32_t driverLength;
    uint32_t textLength;
    uint32_t binaryLength;
};

std::string GlString(GlApi& api, GLenum name)
{
    const GLubyte* text = api.glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

std::string DriverDescription(GlApi& api)
{
    return GlString(api, GL_VENDOR) + "\n" + GlString(api, GL_RENDERER) + "\n" + GlString(api, GL_VERSION);
}

bool DriverOffersBinaries(GlApi& api)
{
    if (api.glGetProgramBinary == nullptr || api.glProgramBinary == nullptr)
        return false;
    // Some drivers export both functions yet report zero formats, so the count decides.
    GLint formats = 0;
    api.glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

std::vector<char> ReadWholeFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Moves the cursor past the expected bytes only on a match, so successive calls walk through the
// entry.
bool Matches(const char*& cursor, const char* end, const std::string& expected)
{
    if (static_cast<size_t>(end - cursor) < expected.size() || std::memcmp(cursor, expected.data(), expected.size()) != 0)
        return false;
    cursor += expected.size();
    return true;
}
}

const GlProgramBinaryCache& GlProgramBinaryCache::ForCurrentContext()
{
    // Contexts of one process may differ in their driver's version string (an OpenGL ES and a
    // desktop context): each gets the entries of its own.
    static std::unique_ptr<GlProgramBinaryCache> s_Cache;
    const std::string folder = GetGfxDeviceHostFacts().GetProgramCacheFolder();
    // Only one cache is kept, and a change of folder or driver replaces it, so a returned
    // reference must not be held across a later call. CurrentGlApi is dereferenced, so a context
    // has to be current.
    if (s_Cache == nullptr || s_Cache->m_Folder != folder || s_Cache->m_Driver != DriverDescription(*CurrentGlApi))
        s_Cache = std::make_unique<GlProgramBinaryCache>(*CurrentGlApi, folder);
    return *s_Cache;
}

GlProgramBinaryCache::GlProgramBinaryCache(GlApi& api, std::string folder)
    : m_Folder(std::move(folder))
    , m_Driver(DriverDescription(api))
{
    if (m_Folder.empty() || !DriverOffersBinaries(api))
        return;
    std::error_code error;
    std::filesystem::create_directories(m_Folder, error);
    m_Enabled = !error;
}

std::string GlProgramBinaryCache::EntryPath(const std::string& text) const
{
    // The driver's hash seeds the text's hash, so the same text gets a different file name under
    // another driver.
    const uint64_t hash = MurmurHash64A(text.data(), text.size(), MurmurHash64A(m_Driver.data(), m_Driver.size(), 0));
    char name[32];
    std::snprintf(name, sizeof(name), "%016llx.bin", static_cast<unsigned long long>(hash));
    return m_Folder + "/" + name;
}

bool GlProgramBinaryCache::Load(GlApi& api, const std::string& text, uint32_t program) const
{
    if (!IsEnabled())
        return false;
    const std::string path = EntryPath(text);
    const std::vector<char> entry = ReadWholeFile(path);
    EntryHeader header;
    // A missing file reads as empty and ends here as an ordinary miss.
    if (entry.size() < sizeof(header))
        return false;
    std::memcpy(&header, entry.data(), sizeof(header));
    const char* cursor = entry.data() + sizeof(header);
    const char* end = entry.data() + entry.size();
    // The order matters: lengths first, then driver before text, as each match advances the
    // cursor. What remains must equal binaryLength exactly; with a 30-byte driver, 1000-byte text
    // and 5000-byte binary the file has to be 6050 bytes, so a cut or extended one is refused.
    if (std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.driverLength != m_Driver.size() ||
        header.textLength != text.size() || !Matches(cursor, end, m_Driver) || !Matches(cursor, end, text) ||
        static_cast<size_t>(end - cursor) != header.binaryLength)
        return false;
    api.glProgramBinary(program, header.format, cursor, static_cast<GLsizei>(header.binaryLength));
    GLint linked = 0;
    // glProgramBinary reports a refused binary through the link status, as a failed link would.
    api.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE)
        return true;
    // An entry the driver no longer takes (an update that kept its version string) goes.
    std::remove(path.c_str());
    return false;
}

void GlProgramBinaryCache::Store(GlApi& api, const std::string& text, uint32_t program) const
{
    if (!IsEnabled())
        return;
    GLint length = 0;
    api.glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // The length is zero when the program did not link, so such a program leaves no entry.
    if (length <= 0)
        return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    api.glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0)
        return;
    const EntryHeader header { { kMagic[0], kMagic[1], kMagic[2], kMagic[3] }, format, uint32_t(m_Driver.size()),
                               uint32_t(text.size()), uint32_t(written) };
    // Written beside the entry and renamed over it, so that no reader (another run at the same
    // time) ever sees half an entry.
    const std::string path = EntryPath(text);
    // The process id keeps two runs storing the same program from writing into one partial file.
    const std::string partial = path + "." + std::to_string(getpid()) + ".part";
    std::string entry(reinterpret_cast<const char*>(&header), sizeof(header));
    entry += m_Driver;
    entry += text;
    entry.append(binary.data(), size_t(written));
    if (!WriteFreshFile(partial, entry.data(), entry.size(), 0644))
        return;
    if (std::rename(partial.c_str(), path.c_str()) != 0)
        std::remove(partial.c_str());
}
