/*
 * Keeps generated images on disk so that a record with the same hash can skip generating them.
 * Reading goes from the record's folder through its list to one file per textured output, and the
 * images found replace those in the work state. Writing runs after a computation, leaves out the
 * outputs that were read from the cache, and rewrites the list after the files. Either way a path
 * whose file failed is dropped, and the folder is deleted when that leaves the list empty.
 */
#include "Runtime/Graphics/Substance/SubstanceCacheFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Serialize/Archive/Compression/Lz4Compressor.h"
#include "Runtime/Serialize/Archive/Compression/Lz4Decompressor.h"

namespace
{
constexpr uint32_t kSubstanceCacheMagic = 0xF0000D01;
// Header layout: magic at 0, width at 4, height at 6, pixel format at 8, channel order at 9, mip
// count at 10, a zero at 11, compressed size at 12 and uncompressed size at 16. The reader and the
// writer must agree on it.
constexpr size_t kSubstanceCacheHeaderSize = 20;
std::string gSubstanceCacheRoot;

// Fixes the byte order whatever the machine's own is: 300 (0x012C) in two bytes is stored as 2C
// 01.
void PutLittleEndian(uint8_t* destination, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        destination[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLittleEndian(const uint8_t* source, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<uint32_t>(source[i]) << (8 * i);
    return value;
}

// The path leaves the list even when the file could not be removed or was already gone.
void RemoveCachePath(std::vector<std::string>& paths, const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    std::erase(paths, path);
}

long long SubstanceCacheNow()
{
    return static_cast<long long>(std::time(nullptr));
}

const SubstanceTextureDesc* OutputOfTexture(const ProceduralMaterialData& record, InstanceID texture)
{
    for (const SubstanceTextureDesc& output : record.outputs)
        if (output.textureId == texture)
            return &output;
    return nullptr;
}
}

void SetSubstanceCacheRoot(const std::string& root)
{
    gSubstanceCacheRoot = root;
}

const std::string& GetSubstanceCacheRoot()
{
    return gSubstanceCacheRoot;
}

// The name is the sixteen hash bytes in decimal, run together: bytes 18, 7, 255 add "187255". The
// folder is created even for a lookup; a failure to create it is not reported here and shows up
// later, when files in it cannot be opened.
std::string GetSubstanceCacheFolder(const ProceduralMaterialData& record)
{
    std::string name;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(record.m_Hash.u64);
    for (int i = 0; i < 16; ++i)
        name += std::to_string(static_cast<unsigned>(bytes[i]));
    const std::string folder = gSubstanceCacheRoot + "/" + name;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::string GetSubstanceCacheFileName(const SubstanceTextureDesc& output)
{
    return std::to_string(output.PackageUid()) + ".cache";
}

// Fails on a missing file, a wrong marker or fewer lines than the count promises. In the last case
// `paths` still holds the lines that were read.
bool ReadSubstanceCacheInfo(const std::string& folder, std::vector<std::string>& paths)
{
    std::ifstream info(folder + "/__info");
    std::string marker;
    long long time = 0;
    size_t count = 0;
    if (!(info >> marker >> time >> count) || marker != "-1")
        return false;
    std::string line;
    // Extraction stops right after the count, so the rest of that line is skipped; otherwise the
    // first path would come out empty.
    std::getline(info, line);
    paths.clear();
    while (paths.size() < count && std::getline(info, line))
        paths.push_back(line);
    return paths.size() == count;
}

bool WriteSubstanceCacheInfo(const std::string& folder, const std::vector<std::string>& paths, long long time)
{
    std::ofstream info(folder + "/__info", std::ios::trunc);
    info << "-1\n" << time << "\n" << paths.size() << "\n";
    for (const std::string& path : paths)
        info << path << "\n";
    return static_cast<bool>(info);
}

// Besides the magic and the length, the stored size must be the chain the header describes, so an
// upload never reads past the image; the chain cannot have more levels than the image halves into.
bool ReadSubstanceCacheFile(const std::string& path, ProceduralKit::OutputImage& image)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The size test must come first, because the header fields are read at fixed offsets.
    if (bytes.size() < kSubstanceCacheHeaderSize || GetLittleEndian(bytes.data(), 4) != kSubstanceCacheMagic)
        return false;
    const uint32_t compressedSize = GetLittleEndian(&bytes[12], 4), uncompressedSize = GetLittleEndian(&bytes[16], 4);
    // The file must end exactly where its payload does: 1000 compressed bytes need a file of 1020,
    // so a write that was cut short is rejected.
    if (compressedSize == 0 || uncompressedSize == 0 || bytes.size() != compressedSize + kSubstanceCacheHeaderSize)
        return false;
    ProceduralKit::OutputImage read;
    read.width = static_cast<uint16_t>(GetLittleEndian(&bytes[4], 2));
    read.height = static_cast<uint16_t>(GetLittleEndian(&bytes[6], 2));
    read.pixelFormat = bytes[8];
    read.channelOrder = bytes[9];
    read.mipCount = bytes[10];
    if (read.pixelFormat != ProceduralKit::kPixelFormatRGBA8 || read.width == 0 || read.height == 0 ||
        read.mipCount > ProceduralKit::FullMipCount(read.width, read.height) ||
        ProceduralKit::RGBA8ChainSize(read.width, read.height, read.mipCount) != uncompressedSize)
        return false;
    read.pixels = static_cast<uint8_t*>(AllocateSubstancePixels(uncompressedSize));
    if (read.pixels == nullptr)
        return false;
    read.byteCount = uncompressedSize;
    size_t sourceSize = compressedSize, destinationSize = uncompressedSize;
    if (!Lz4Decompressor().Decompress(&bytes[kSubstanceCacheHeaderSize], sourceSize, read.pixels, destinationSize) ||
        destinationSize != uncompressedSize)
    {
        ReleaseSubstanceOutputImage(read);
        return false;
    }
    // Assigned only on success, so a failed read leaves the caller's image alone. From here the
    // caller has to release the pixels.
    image = read;
    return true;
}

bool WriteSubstanceCacheFile(const std::string& path, const SubstanceTextureDesc& output, const ProceduralKit::OutputImage& image)
{
    std::error_code ignored;
    // An existing file is kept when the texture already shows baked data (3) or a generated output
    // (4). It counts as written, so the caller keeps its path in the list.
    if (std::filesystem::exists(path, ignored) && (output.uploadState == 3 || output.uploadState == 4))
        return true;
    // The chain is stored in the image's own format: generated images are raw whatever the
    // description asked for.
    const size_t uncompressedSize = ProceduralKit::RGBA8ChainSize(image.width, image.height, image.mipCount);
    // A 4x4 image with three levels needs 64 + 16 + 4 = 84 bytes; with fewer, the compressor would
    // read past the pixels.
    if (uncompressedSize > image.byteCount)
        return false;
    // Opening empties the file, so a later failure leaves a useless one behind;
    // WriteSubstanceCaches removes it when this function returns false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    Lz4Compressor compressor;
    const size_t bound = compressor.GetMaxCompressedSize(uncompressedSize);
    // The payload is compressed in place behind room for the header, which is filled in afterwards
    // because it holds the compressed size.
    std::vector<uint8_t> compressed(kSubstanceCacheHeaderSize + bound);
    size_t compressedSize = bound;
    if (!compressor.Compress(image.pixels, uncompressedSize, &compressed[kSubstanceCacheHeaderSize], compressedSize, 0))
    {
        ErrorString("LZ4 compression failure during cache data compression");
        return false;
    }
    PutLittleEndian(&compressed[0], kSubstanceCacheMagic, 4);
    PutLittleEndian(&compressed[4], image.width, 2);
    PutLittleEndian(&compressed[6], image.height, 2);
    compressed[8] = image.pixelFormat;
    compressed[9] = image.channelOrder;
    compressed[10] = image.mipCount;
    compressed[11] = 0;
    PutLittleEndian(&compressed[12], static_cast<uint32_t>(compressedSize), 4);
    PutLittleEndian(&compressed[16], static_cast<uint32_t>(uncompressedSize), 4);
    file.write(reinterpret_cast<const char*>(compressed.data()), static_cast<std::streamsize>(kSubstanceCacheHeaderSize + compressedSize));
    if (!file || compressedSize == 0)
    {
        ErrorString("Error while writing compressed cache data");
        return false;
    }
    return true;
}

bool ReadSubstanceCaches(ProceduralMaterialData& record, std::set<uint32_t>& fromCache, SubstanceWorkState& state)
{
    if (!record.UsesCacheFiles() || (record.m_Flags & kProceduralCacheDisabled) != 0 || gSubstanceCacheRoot.empty())
        return false;
    const std::string folder = GetSubstanceCacheFolder(record);
    std::vector<std::string> paths;
    if (!ReadSubstanceCacheInfo(folder, paths) || paths.empty())
        return false;
    bool allRead = true;
    SubstanceProducedOutputs images;
    for (const SubstanceTextureDesc& output : record.outputs)
    {
        if (output.textureId == 0)
            continue;
        const std::string path = folder + "/" + GetSubstanceCacheFileName(output);
        ProceduralKit::OutputImage image;
        if (ReadSubstanceCacheFile(path, image))
        {
            fromCache.insert(output.PackageUid());
            images[output.textureId] = image;
            continue;
        }
        // One failed output makes the result false, but the images already read stay in use and
        // their ids stay in `fromCache`, so only the others have to be generated.
        RemoveCachePath(paths, path);
        allRead = false;
    }
    ReleaseSubstanceOutputImages(state.produced);
    state.produced = std::move(images);
    if (paths.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return false;
    }
    // Saves the new time of use and the list without its failed entries.
    WriteSubstanceCacheInfo(folder, paths, SubstanceCacheNow());
    return allRead;
}

void WriteSubstanceCaches(ProceduralMaterialData& record, const SubstanceProducedOutputs& produced, const std::set<uint32_t>& fromCache)
{
    if (!record.UsesCacheFiles() || (record.m_Flags & (kProceduralCacheWritten | kProceduralCacheDisabled)) != 0 ||
        gSubstanceCacheRoot.empty())
        return;
    const std::string folder = GetSubstanceCacheFolder(record);
    std::vector<std::string> paths;
    // The result is ignored on purpose: without a list, `paths` stays empty and a new one is
    // started, while entries of an existing list are carried over.
    ReadSubstanceCacheInfo(folder, paths);
    for (const auto& [texture, image] : produced)
    {
        const SubstanceTextureDesc* output = OutputOfTexture(record, texture);
        if (output == nullptr || fromCache.count(output->PackageUid()) != 0)
            continue;
        const std::string path = folder + "/" + GetSubstanceCacheFileName(*output);
        if (!WriteSubstanceCacheFile(path, *output, image))
            RemoveCachePath(paths, path);
        else if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    }
    if (paths.empty())
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return;
    }
    WriteSubstanceCacheInfo(folder, paths, SubstanceCacheNow());
    // Stops this record from writing again. It is not set when the list ended up empty, so a later
    // call can retry.
    record.m_Flags |= kProceduralCacheWritten;
}
