/*
 * Turns the programs described on an object into one compressed byte list among its fields.
 * AddShaderBinaryPrograms hands StorePrograms to DeriveObjectsWith under the "binaryPrograms" key.
 * StorePrograms serializes each program with WriteEntry, joins the entries behind an offset table
 * in PackedBlob and passes the result through Compressed. A program's position in the list is its
 * index in the table, so the order has to survive each step. The size stored beside the blob is
 * that of the bytes before compression.
 */
#include "Tools/DataBuilder/ShaderBinaryPrograms.h"

#include <cstdint>
#include <vector>

#include "Runtime/Serialize/Archive/Compression/CompressorFactory.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Serialize/Archive/Compression/ICompressor.h"
#include "Tools/DataBuilder/DescriptionEdits.h"

namespace
{
using namespace DescriptionEdits;

constexpr uint32_t kBinaryEntryMagic = 0x0C02CD60;
constexpr int kLz4Level = 1;

// Little-endian words and length-prefixed, zero-padded strings, as binary entries hold them.
struct EntryWriter
{
    // Its length is a multiple of 4 between calls, since Word adds four bytes and Bytes pads what
    // it adds; the padding loop in Bytes relies on this.
    std::vector<uint8_t> bytes;

    EntryWriter& Word(uint32_t word)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(word >> shift));
        return *this;
    }
    EntryWriter& Bytes(const std::string& text)
    {
        // The length counts the text without its padding: five characters give 05 00 00 00, the
        // characters and three zeros, 12 bytes in all.
        Word(static_cast<uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
};

// An empty list passes. Both numbers of a pair must fit an unsigned 32-bit word, so [1], [1, -1]
// and [1, 2.5] are rejected before WriteEntry calls GetUint on them.
bool IsWordPairList(const rapidjson::Value& list)
{
    if (!list.IsArray())
        return false;
    for (const rapidjson::Value& pair : list.GetArray())
        if (!pair.IsArray() || pair.Size() != 2 || !pair[0].IsUint() || !pair[1].IsUint())
            return false;
    return true;
}

bool IsStringList(const rapidjson::Value& list)
{
    if (!list.IsArray())
        return false;
    for (const rapidjson::Value& item : list.GetArray())
        if (!item.IsString())
            return false;
    return true;
}

// One entry: magic, program type, three unused words, keywords, code, no extra source channels,
// the bindings, no constant buffers and no resources.
bool WriteEntry(const rapidjson::Value& program, const EmbeddedFiles& files, std::vector<uint8_t>& entry, std::string& error)
{
    // Replaces an absent "keywords" or "bindings", so a missing list is written as a count of 0.
    // It has to outlive the references that member returns.
    const rapidjson::Value empty(rapidjson::kArrayType);
    const auto member = [&](const char* name) -> const rapidjson::Value& { return program.HasMember(name) ? program[name] : empty; };
    // IsObject comes first because RapidJSON asserts when HasMember is called on a value that is
    // no object.
    if (!program.IsObject() || !program.HasMember("programType") || !program["programType"].IsUint() || !program.HasMember("file") ||
        !program["file"].IsString() || !IsStringList(member("keywords")) || !IsWordPairList(member("bindings")))
        return Fail(error, "a binary program needs a \"programType\", a \"file\" and lists of \"keywords\" and \"bindings\" pairs");
    std::string code;
    if (!files.Read(program["file"].GetString(), code, error))
        return false;
    EntryWriter writer;
    // Readers find the fields by position, so the order of these writes is the format. With no
    // keywords, 10 bytes of code and one binding the entry takes 20 + 4 + 16 + 4 + 12 + 8 = 64
    // bytes.
    writer.Word(kBinaryEntryMagic).Word(program["programType"].GetUint()).Word(0).Word(0).Word(0);
    writer.Word(member("keywords").Size());
    for (const rapidjson::Value& keyword : member("keywords").GetArray())
        writer.Bytes(keyword.GetString());
    writer.Bytes(code).Word(0).Word(member("bindings").Size());
    for (const rapidjson::Value& binding : member("bindings").GetArray())
        writer.Word(binding[0].GetUint()).Word(binding[1].GetUint());
    writer.Word(0).Word(0);
    entry = std::move(writer.bytes);
    return true;
}

// The entry count, an (offset, length) pair per entry, then the entries.
std::vector<uint8_t> PackedBlob(const std::vector<std::vector<uint8_t>>& entries)
{
    EntryWriter table;
    table.Word(static_cast<uint32_t>(entries.size()));
    // Offsets count from the start of the blob, so the first entry begins right after the table.
    // Two entries of 64 and 40 bytes get offsets 4 + 8 * 2 = 20 and 84, and the blob is 124 bytes
    // long.
    uint32_t offset = static_cast<uint32_t>(4 + 8 * entries.size());
    for (const std::vector<uint8_t>& entry : entries)
    {
        table.Word(offset).Word(static_cast<uint32_t>(entry.size()));
        offset += static_cast<uint32_t>(entry.size());
    }
    for (const std::vector<uint8_t>& entry : entries)
        table.bytes.insert(table.bytes.end(), entry.begin(), entry.end());
    return table.bytes;
}

bool Compressed(const std::vector<uint8_t>& blob, std::vector<uint8_t>& out)
{
    ICompressor* compressor = CreateCompressor(kCompressionLz4, kMemTempAlloc);
    if (compressor == nullptr)
        return false;
    // The buffer starts at the compressor's upper bound. Compress takes the capacity in size and
    // leaves the bytes used there, to which out is then cut; a failed run leaves out empty.
    out.resize(compressor->GetMaxCompressedSize(blob.size()));
    size_t size = out.size();
    const bool done = compressor->Compress(blob.data(), blob.size(), out.data(), size, kLz4Level);
    QUORL_DELETE(compressor, kMemTempAlloc);
    out.resize(done ? size : 0);
    return done;
}

bool StorePrograms(rapidjson::Value& object, const EmbeddedFiles& files, Allocator& allocator, std::string& error)
{
    const rapidjson::Value& programs = object["binaryPrograms"];
    if (!programs.IsArray() || programs.Empty())
        return Fail(error, "\"binaryPrograms\" must be a list of at least one program");
    std::vector<std::vector<uint8_t>> entries(programs.Size());
    for (rapidjson::SizeType i = 0; i < programs.Size(); ++i)
        if (!WriteEntry(programs[i], files, entries[i], error))
            return false;
    const std::vector<uint8_t> blob = PackedBlob(entries);
    std::vector<uint8_t> compressed;
    if (!Compressed(blob, compressed))
        return Fail(error, "the binary programs could not be compressed");
    rapidjson::Value* fields = FieldsOf(object, allocator);
    if (fields == nullptr)
        return Fail(error, "\"fields\" must be an object");
    rapidjson::Value stored(rapidjson::kArrayType);
    for (uint8_t byte : compressed)
        stored.PushBack(byte, allocator);
    SetField(*fields, "decompressedSize", rapidjson::Value(static_cast<uint32_t>(blob.size())), allocator);
    SetField(*fields, "m_SubProgramBlob", std::move(stored), allocator);
    // This comes last because RapidJSON fills the gap with the object's last member, after which
    // the programs reference and the fields pointer may no longer name the same values.
    object.RemoveMember("binaryPrograms");
    return true;
}
}

bool AddShaderBinaryPrograms(rapidjson::Document& document, const EmbeddedFiles& files, std::string& error)
{
    return DescriptionEdits::DeriveObjectsWith(document, "binaryPrograms", error, [&files](rapidjson::Value& object, DescriptionEdits::Allocator& allocator,
                                                                                          std::string& message) {
        return StorePrograms(object, files, allocator, message);
    });
}
