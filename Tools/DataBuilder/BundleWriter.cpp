/*
 * Turns a bundle description into an archive of serialized files. WriteBundle checks the
 * compression name first, then has DescribeFiles build every file in memory, and stages the output
 * only once all of them succeeded. The bytes then go into one archive block, one file after
 * another, with a node recording where each file lies.
 */
#include "Tools/DataBuilder/BundleWriter.h"

#include <cstring>
#include <vector>

#include "Runtime/Serialize/Archive/ArchiveFormat.h"
#include "Runtime/Serialize/Archive/ArchiveStorageWriter.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/SerializedFileWriter.h"

namespace
{
constexpr uint32_t kBundleBlockSize = 128 * 1024;

struct BundleCompression
{
    const char* name;
    CompressionType type;
    bool streamed;
};

constexpr BundleCompression kCompressions[] = {
    { "none", kCompressionNone, false },
    { "lz4", kCompressionLz4, false },
    { "lzma", kCompressionLzma, false },
    { "lzma-streamed", kCompressionLzma, true },
};

const BundleCompression* FindCompression(const rapidjson::Value& bundle)
{
    // A missing name means entry 1, lz4, so the order of the table matters; a name that is unknown
    // or not a string gives null, which WriteBundle reports.
    if (!bundle.HasMember("compression"))
        return &kCompressions[1];
    const rapidjson::Value& name = bundle["compression"];
    for (const BundleCompression& compression : kCompressions)
        if (name.IsString() && std::strcmp(name.GetString(), compression.name) == 0)
            return &compression;
    return nullptr;
}

struct BundleFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

bool DescribeFiles(const rapidjson::Value& bundle, const EmbeddedFiles& embedded, std::vector<BundleFile>& files, std::string& error)
{
    if (!bundle.HasMember("files") || !bundle["files"].IsArray() || bundle["files"].Empty())
    {
        error = "a bundle needs a non-empty \"files\" list";
        return false;
    }
    for (const rapidjson::Value& file : bundle["files"].GetArray())
    {
        if (!file.IsObject() || !file.HasMember("name") || !file["name"].IsString())
        {
            error = "every bundle file needs a \"name\"";
            return false;
        }
        SerializedFileDescription description;
        if (!DataBuilder::Describe(file, description, error, embedded))
        {
            // Puts the file's name before the message, since an object's index or path ID alone
            // does not tell which file of the bundle is meant.
            error = std::string(file["name"].GetString()) + ": " + error;
            return false;
        }
        files.push_back({ file["name"].GetString(), WriteSerializedFile(description) });
    }
    return true;
}
}

bool WriteBundle(const rapidjson::Value& bundle, const std::string& outputPath, StagedFiles& outputs, std::string& error,
                 const EmbeddedFiles& embedded)
{
    const BundleCompression* compression = bundle.IsObject() ? FindCompression(bundle) : nullptr;
    if (compression == nullptr)
    {
        error = "a bundle's \"compression\" is none, lz4, lzma or lzma-streamed";
        return false;
    }
    std::vector<BundleFile> files;
    std::string staged;
    if (!DescribeFiles(bundle, embedded, files, error) || !outputs.Stage(outputPath, staged, error))
        return false;

    ArchiveStorageWriter writer(&CreateAuthoringCompressor);
    // The streamed form lifts the block limit so that all the data forms one LZMA stream; the
    // others are cut at 128 KiB.
    const uint32_t blockSize = compression->streamed ? ArchiveStorageWriter::kUnlimitedBlockSize : kBundleBlockSize;
    bool written = writer.Create(staged.c_str(), true) && writer.BeginBlock(compression->streamed, compression->type, 5, blockSize);
    uint64_t offset = 0;
    for (const BundleFile& file : files)
    {
        // Once a step fails, the short circuit skips the remaining writes. Offsets count
        // uncompressed bytes from the start of the data: files of 100 and 50 bytes get nodes at 0
        // and 100.
        written = written && writer.AddData(file.bytes.data(), file.bytes.size()) &&
                  writer.AddNode(file.name.c_str(), kArchiveNodeSerializedFile, offset, file.bytes.size());
        offset += file.bytes.size();
    }
    uint32_t crc = 0;
    if (!written || !writer.Finalize(crc))
    {
        error = "cannot write the bundle " + outputPath;
        return false;
    }
    return true;
}
