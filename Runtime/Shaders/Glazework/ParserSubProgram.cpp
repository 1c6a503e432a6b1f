/*
 * Builds records of compiled GPU programs and decides which program texts suit a device. Records
 * are filled through the Add methods and SetData, which the binary reader also uses once an
 * entry's magic has matched. Call order matters: parameters added before the first constant buffer
 * belong to the record itself, later ones to the newest buffer. The reader latches its first
 * failure, so the section readers run in sequence and the outcome is judged once at the end.
 */
#include "Runtime/Shaders/Glazework/ParserSubProgram.h"

#include <cstring>
#include <new>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"

namespace Glazework
{
namespace
{
// A program declares a handful of parameters of each kind: room for a few with the first saves the
// heap the doubling steps of 1, 2 and 4 entries.
constexpr size_t kFirstParameterRoom = 4;

// Entry is deduced from both arguments, so an lvalue does not compile here; the moved name keeps
// the memory resource it was made with. A fifth entry makes the list grow.
template<class Entry>
void AppendParameter(std::pmr::vector<Entry>& list, Entry&& entry)
{
    if (list.empty())
        list.reserve(kFirstParameterRoom);
    list.push_back(std::move(entry));
}
}

// A container left out of this list would take the default resource, and since an arena record is
// never destroyed, its memory would leak.
ParserSubProgram::ParserSubProgram(std::pmr::memory_resource* memory)
    : data(memory), valueParams(memory), matrixParams(memory), textures(memory), buffers(memory),
      constantBuffers(memory), constantBufferBindings(memory)
{
}

ParserSubProgram* NewFormSubProgram(std::pmr::memory_resource& arena)
{
    return new (arena.allocate(sizeof(ParserSubProgram), alignof(ParserSubProgram))) ParserSubProgram(&arena);
}

// The parameter structs are plain aggregates to which the vectors pass no allocator, so each name
// must be built on the record's resource before it is moved in.
std::pmr::string ParserSubProgram::Name(const char* text) const
{
    return std::pmr::string(text, data.get_allocator());
}

void ParserSubProgram::AddValueParameter(const char* name, int32_t index, int32_t arraySize, int32_t type,
                                         int32_t dimension)
{
    auto& list = constantBuffers.empty() ? valueParams : constantBuffers.back().valueParams;
    AppendParameter(list, ParserValueParameter { Name(name), index, arraySize, type, dimension });
}

void ParserSubProgram::AddMatrixParameter(const char* name, int32_t index, int32_t arraySize, int32_t type, int32_t rows)
{
    auto& list = constantBuffers.empty() ? matrixParams : constantBuffers.back().matrixParams;
    AppendParameter(list, ParserValueParameter { Name(name), index, arraySize, type, rows });
}

void ParserSubProgram::AddTexture(const char* name, int32_t index, int32_t samplerIndex, int32_t dimension)
{
    AppendParameter(textures, ParserTextureParameter { Name(name), index, samplerIndex, dimension });
}

void ParserSubProgram::AddBuffer(const char* name, int32_t index)
{
    AppendParameter(buffers, ParserBufferParameter { Name(name), index });
}

void ParserSubProgram::AddConstantBuffer(const char* name, int32_t size)
{
    // The resource is given as a constructor argument because the buffer declares no allocator
    // type through which the vector could pass it. The reference holds only until another buffer
    // is added.
    ParserConstantBuffer& buffer = constantBuffers.emplace_back(constantBuffers.get_allocator().resource());
    buffer.name = name;
    buffer.size = size;
}

void ParserSubProgram::AddConstantBufferBinding(const char* name, int32_t index)
{
    AppendParameter(constantBufferBindings, ParserBufferParameter { Name(name), index });
}

// Copying through the vector's allocator goes byte by byte (a polymorphic allocator constructs each
// element); a sized list takes one block copy.
void ParserSubProgram::SetData(const void* bytes, size_t size)
{
    // The bytes must not lie inside data, since the resize may move it. With size 0 the pointers
    // may be null, which memcpy does not allow.
    data.resize(size);
    if (size != 0)
        std::memcpy(data.data(), bytes, size);
}

namespace
{
constexpr uint32_t kBinaryEntryMagic = 0x0C02CD60;
constexpr uint32_t kNoSampler = 0xFFFFFF;

enum BinaryResourceKind : uint32_t
{
    kResourceTexture = 0,
    kResourceConstantBufferBinding = 1,
    kResourceBuffer = 2,
};

// Reads little-endian words and padded strings, failing (and staying failed) at the first field
// that runs past the end.
class EntryReader
{
public:
    EntryReader(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Left(size) {}

    bool ok() const { return m_Ok; }

    uint32_t Word()
    {
        if (!Require(4))
            return 0;
        uint32_t value = uint32_t(m_Bytes[0]) | uint32_t(m_Bytes[1]) << 8 | uint32_t(m_Bytes[2]) << 16 |
                         uint32_t(m_Bytes[3]) << 24;
        Skip(4);
        return value;
    }

    // The bytes of a padded block of the given length, null when it does not fit.
    const uint8_t* Block(uint32_t length)
    {
        // Rounds up to a multiple of 4: 5 becomes 8, while 8 and 0 stay as they are. Widening
        // first keeps a length of 0xFFFFFFFF from wrapping to 0 where size_t has 64 bits.
        const size_t padded = (size_t(length) + 3) & ~size_t(3);
        if (!Require(padded))
            return nullptr;
        const uint8_t* start = m_Bytes;
        Skip(padded);
        return start;
    }

    std::string String()
    {
        const uint32_t length = Word();
        const uint8_t* bytes = ok() ? Block(length) : nullptr;
        return bytes ? std::string(reinterpret_cast<const char*>(bytes), length) : std::string();
    }

private:
    bool Require(size_t count)
    {
        m_Ok = m_Ok && count <= m_Left;
        return m_Ok;
    }
    void Skip(size_t count)
    {
        m_Bytes += count;
        m_Left -= count;
    }

    const uint8_t* m_Bytes;
    size_t m_Left;
    bool m_Ok = true;
};

void ReadKeywords(EntryReader& reader, ParserSubProgram& record)
{
    // A failed read gives a count of 0, and a huge count stops at the first field that does not
    // fit, so the entry's size bounds the loop.
    const uint32_t count = reader.Word();
    for (uint32_t i = 0; i < count && reader.ok(); ++i)
    {
        const std::string name = reader.String();
        if (reader.ok())
            record.keywords.Enable(ShaderKeywordMap::GetOrCreate(name.c_str()));
    }
}

void ReadProgramData(EntryReader& reader, ParserSubProgram& record)
{
    const uint32_t size = reader.Word();
    if (const uint8_t* bytes = reader.ok() ? reader.Block(size) : nullptr)
        record.SetData(bytes, size);
}

void ReadBindings(EntryReader& reader, ParserSubProgram& record)
{
    const uint32_t extraSourceMask = reader.Word();
    const uint32_t count = reader.Word();
    for (uint32_t i = 0; i < count && reader.ok(); ++i)
    {
        const int32_t source = int32_t(reader.Word());
        const int32_t slot = int32_t(reader.Word());
        if (reader.ok())
            record.channelBindings.Bind(source, slot);
    }
    record.channelBindings.sourceMask |= extraSourceMask;
}

void ReadParameter(EntryReader& reader, ParserSubProgram& record)
{
    // All seven fields are read in stored order before the single check. A value with rows 1 and
    // columns 3 gets dimension 3; a matrix takes its rows, and its column count is dropped.
    const std::string name = reader.String();
    const int32_t type = int32_t(reader.Word());
    const int32_t rows = int32_t(reader.Word());
    const int32_t columns = int32_t(reader.Word());
    const bool isMatrix = reader.Word() != 0;
    const int32_t arraySize = int32_t(reader.Word());
    const int32_t index = int32_t(reader.Word());
    if (!reader.ok())
        return;
    if (isMatrix)
        record.AddMatrixParameter(name.c_str(), index, arraySize, type, rows);
    else
        record.AddValueParameter(name.c_str(), index, arraySize, type, columns);
}

// Buffer 0 holds the parameters outside any constant buffer.
void ReadConstantBuffers(EntryReader& reader, ParserSubProgram& record)
{
    const uint32_t count = reader.Word();
    for (uint32_t buffer = 0; buffer < count && reader.ok(); ++buffer)
    {
        const std::string name = reader.String();
        const int32_t size = int32_t(reader.Word());
        const uint32_t parameterCount = reader.Word();
        if (!reader.ok())
            return;
        // The first group's name and size are read only to move past them. A fresh record has no
        // buffer yet, so that group's parameters land in the record's own lists; a count of 3 thus
        // makes two constant buffers.
        if (buffer != 0)
            record.AddConstantBuffer(name.c_str(), size);
        for (uint32_t i = 0; i < parameterCount && reader.ok(); ++i)
            ReadParameter(reader, record);
    }
}

void ReadResources(EntryReader& reader, ParserSubProgram& record)
{
    const uint32_t count = reader.Word();
    for (uint32_t i = 0; i < count && reader.ok(); ++i)
    {
        const std::string name = reader.String();
        const uint32_t kind = reader.Word();
        const int32_t index = int32_t(reader.Word());
        const uint32_t extra = reader.Word();
        if (!reader.ok())
            return;
        // An unknown kind is dropped after its fields were read, so the next resource still starts
        // at the right word.
        if (kind == kResourceTexture)
        {
            // The sampler is in the upper 24 bits and the dimension in the low 8: 0x00000302 gives
            // sampler 3 and dimension 2, 0xFFFFFF02 gives sampler -1 and dimension 2.
            const uint32_t sampler = extra >> 8;
            record.AddTexture(name.c_str(), index, sampler == kNoSampler ? -1 : int32_t(sampler), int32_t(extra & 0xFF));
        }
        else if (kind == kResourceConstantBufferBinding)
            record.AddConstantBufferBinding(name.c_str(), index);
        else if (kind == kResourceBuffer)
            record.AddBuffer(name.c_str(), index);
    }
}
}

int32_t PeekBinaryEntryProgramType(const uint8_t* bytes, size_t size)
{
    EntryReader reader(bytes, size);
    if (reader.Word() != kBinaryEntryMagic)
        return 0;
    const int32_t type = int32_t(reader.Word());
    return reader.ok() ? type : 0;
}

ParserSubProgram* ReadBinaryEntry(const uint8_t* bytes, size_t size)
{
    EntryReader reader(bytes, size);
    if (reader.Word() != kBinaryEntryMagic || !reader.ok())
        return nullptr;
    auto* record = new ParserSubProgram();
    record->programType = int32_t(reader.Word());
    // The record keeps none of these three words, but they must be consumed for the keywords to
    // begin at the right offset.
    for (int unused = 0; unused < 3; ++unused)
        reader.Word();
    // These calls follow the entry's layout and cannot be reordered. After a failure the remaining
    // ones add nothing, and bytes left after the resources are ignored.
    ReadKeywords(reader, *record);
    ReadProgramData(reader, *record);
    ReadBindings(reader, *record);
    ReadConstantBuffers(reader, *record);
    ReadResources(reader, *record);
    if (reader.ok())
        return record;
    delete record;
    return nullptr;
}

namespace
{
// The platform word a renderer kind's sub-programs carry; null for the kinds that offer their
// names through the capabilities, and for kinds without a platform condition.
const char* FixedPlatformWord(int32_t rendererKind)
{
    switch (rendererKind)
    {
        case 0: return "opengl";
        case 1: return "d3d9";
        case 2: return "d3d11";
        case 3: return "ps3";
        case 6: return "xbox360";
        case 12: return "psp2";
        case 13: return "ps4";
        case 14: return "xboxone";
        default: return nullptr;
    }
}

bool OffersPlatformNames(int32_t rendererKind)
{
    return rendererKind == 8 || rendererKind == 11 || rendererKind == 17;
}

// Kinds with a fixed word need it in the text. Kinds with offered names need at least one of them,
// so an empty list excludes everything. The remaining kinds exclude nothing.
bool PlatformExcludes(int32_t rendererKind, const char* text, const std::vector<std::string>& platformNames)
{
    if (const char* word = FixedPlatformWord(rendererKind))
        return std::strstr(text, word) == nullptr;
    if (!OffersPlatformNames(rendererKind))
        return false;
    for (const std::string& name : platformNames)
        if (std::strstr(text, name.c_str()) != nullptr)
            return false;
    return true;
}

bool TierExcludes(const char* text, int32_t graphicsTier)
{
    constexpr const char* kTierWords[] = { "hw_tier01", "hw_tier02", "hw_tier03" };
    // Tiers count from 0 but the words from 01: on tier 1, text naming only hw_tier02 stays and
    // text naming hw_tier01 is skipped. Text without a tier word fits each tier.
    for (int32_t tier = 0; tier < 3; ++tier)
        if (graphicsTier != tier && std::strstr(text, kTierWords[tier]) != nullptr)
            return true;
    return false;
}
}

bool SkipSubProgram(int32_t rendererKind, const char* text, const std::vector<std::string>& platformNames,
                    int32_t graphicsTier)
{
    if (text == nullptr)
        return false;
    return PlatformExcludes(rendererKind, text, platformNames) || TierExcludes(text, graphicsTier);
}

bool SkipSubProgramOnDevice(int32_t rendererKind, const char* text)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    std::vector<std::string> names;
    for (int32_t i = 0; i < caps.gles.shaderApiPrefixCount; ++i)
        names.emplace_back(caps.gles.shaderApiPrefixes[i]);
    return SkipSubProgram(rendererKind, text, names, caps.graphicsTier);
}

int32_t ProgramTypeOfPlatform(const char* text)
{
    struct PlatformProgramType
    {
        const char* word;
        int32_t programType;
    };
    // The trailing space keeps the words apart: "gles3 " does not contain "gles ". A word at the
    // very end of the text does not match, and the first row wins when several do.
    constexpr PlatformProgramType kGlslPlatforms[] = {
        { "gles3 ", kGpuProgramGlslES3 },
        { "gles ", kGpuProgramGlslES2 },
        { "glcore ", kGpuProgramGlslCore32 },
    };
    for (const PlatformProgramType& platform : kGlslPlatforms)
        if (std::strstr(text, platform.word) != nullptr)
            return platform.programType;
    return kGpuProgramUnknown;
}
}
