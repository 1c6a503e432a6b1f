/*
 * Reads precomputed GI data from disk, one file per hash and kind of data. Each Load function
 * supplies an extension and a parser to LoadGIFile, which builds the name, opens the file, wraps
 * it in a stream and hands that to the parser. A null from the parser counts as failure, so
 * parsers free whatever they had built before returning it. On success the caller owns the object
 * and has to release it by the route that matches its allocation, as the release functions here do
 * for visibility data, chart maps and probe positions.
 */
#include "Runtime/GI/Enlighten/GIDataFiles.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GI/Enlighten/QuorlGeoStream.h"

namespace
{
const char kArchivePrefix[] = "archive:/";

// Used for the kinds whose file depends on the solver: "iws" becomes "iws.neo". The other kinds
// keep the bare extension.
std::string SolverExtension(const char* kind)
{
    return std::string(kind) + "." + GetSolverTypeName();
}

// Opens the kind's file, parses it and stores what the parser gave.
template<class Result, class Parser>
bool LoadGIFile(const std::string& folder, const Hash128& hash, const std::string& extension, Result*& result, Parser parse)
{
    const std::string relativeName = MakeGIFileName(hash, extension.c_str());
    FileAccessor accessor;
    // Returning here leaves the caller's result as it was, whereas a failed parse sets it to null.
    if (!OpenGIFile(accessor, folder, relativeName))
        return false;
    {
        // The inner scope destroys the stream before the accessor it reads from is closed.
        QuorlGeoStream stream(accessor);
        result = parse(stream);
    }
    accessor.Close();
    if (result == nullptr)
    {
        WarningString(FormatString("Failed reading from: '%s'.\n", relativeName.c_str()));
        return false;
    }
    return true;
}
}

// This string is part of file names on disk; with a different one, existing solver-specific files
// would no longer be found.
const char* GetSolverTypeName()
{
    return "neo";
}

// Files are spread over subfolders named after the first two hex digits: a hash starting with 3f
// and the extension "vis" give "3f/3f....vis", the name holding the full hash.
std::string MakeGIFileName(const Hash128& hash, const char* kindExtension)
{
    const std::string hex = Hash128ToHexString(hash);
    return hex.substr(0, 2) + "/" + hex + "." + kindExtension;
}

// A path that is absolute or starts with a slash is used as joined; anything else is made
// absolute.
std::string ResolveGIFilePath(const std::string& folder, const std::string& relativeName)
{
    const std::string joined = JoinPath(folder, relativeName);
    if (IsAbsoluteFilePath(joined) || (!joined.empty() && joined[0] == '/'))
        return joined;
    return ToAbsolutePath(joined);
}

// Tries the given folder first and, for archive paths, a second place. The error is logged only
// when no attempt succeeded.
bool OpenGIFile(FileAccessor& accessor, const std::string& folder, const std::string& relativeName)
{
    if (accessor.OpenPath(ResolveGIFilePath(folder, relativeName).c_str(), kFileOpenRead, 0))
        return true;
    // Compares just the prefix's nine characters, without its terminator. A shorter folder simply
    // does not match.
    if (folder.compare(0, sizeof(kArchivePrefix) - 1, kArchivePrefix) == 0)
    {
        // Goes two levels up and into "Lightmaps" there: "archive:/a/b/c" leads to
        // "archive:/a/Lightmaps".
        const std::string lightmaps = JoinPath(GetParentPath(GetParentPath(folder)), "Lightmaps");
        if (accessor.OpenPath(ResolveGIFilePath(lightmaps, relativeName).c_str(), kFileOpenRead, 0))
            return true;
    }
    ErrorString(FormatString("Failed opening GI file: '%s'.\n", relativeName.c_str()));
    return false;
}

// Layout: a 32-bit byte count, then that many raw bytes. The block comes from the kit's aligned
// allocator and must go back through ReleaseVisibilityData.
VisibilityData* ReadVisibilityData(GIKit::IGeoStream& stream)
{
    int32_t length = 0;
    // A negative length is rejected before the cast would turn it into a huge one, and the stream
    // must hold the claimed bytes before memory is allocated for them.
    if (stream.Read(&length, sizeof(length), 1) != 1 || length < 0 || !GIKit::StreamHoldsBytes(stream, static_cast<uint64_t>(length)))
        return nullptr;
    void* block = GIKit::AlignedMalloc(static_cast<size_t>(length), 16, "VisibilityData");
    if (block == nullptr)
        return nullptr;
    stream.Read(block, 1, static_cast<size_t>(length));
    // The stream's state decides here, as the count returned by the read is not looked at.
    if (!stream.IsOk())
    {
        GIKit::AlignedFree(block);
        return nullptr;
    }
    return block;
}

// Layout: width, height, then one 32-bit value per texel.
ChartIndexMap* ReadChartIndexMap(GIKit::IGeoStream& stream)
{
    int32_t width = 0, height = 0;
    if (stream.Read(&width, sizeof(width), 1) != 1 || stream.Read(&height, sizeof(height), 1) != 1)
        return nullptr;
    // Multiplied in 64 bits: 70000 x 70000 is 4,900,000,000, which 32 bits cannot hold.
    const int64_t count = static_cast<int64_t>(width) * height;
    // Two negative sizes give a positive product (-4 x -4 = 16), hence the separate test of the
    // width.
    if (count > 0 && (width < 0 || !GIKit::StreamHoldsBytes(stream, static_cast<uint64_t>(count) * sizeof(int32_t))))
        return nullptr;
    ChartIndexMap* map = static_cast<ChartIndexMap*>(QUORL_MALLOC_ALIGNED(kMemGI, sizeof(ChartIndexMap), 16));
    new (map) ChartIndexMap();
    map->width = width;
    map->height = height;
    // With no texels to read, the map is returned without a value block and still counts as
    // loaded.
    if (count <= 0)
        return map;
    const size_t bytes = static_cast<size_t>(count) * sizeof(int32_t);
    map->values = static_cast<int32_t*>(QUORL_MALLOC_ALIGNED(kMemGI, bytes, 16));
    // A short read discards the map. DestroyChartIndexMap copes with a map whose values were never
    // allocated.
    if (map->values == nullptr || stream.Read(map->values, sizeof(int32_t), static_cast<size_t>(count)) != static_cast<size_t>(count))
    {
        DestroyChartIndexMap(map);
        return nullptr;
    }
    return map;
}

ProbeSetPositions* ReadProbeSetPositions(GIKit::IGeoStream& stream)
{
    uint32_t count = 0;
    // The count is widened before multiplying, so a large one cannot wrap round and pass the size
    // check.
    if (stream.Read(&count, sizeof(count), 1) != 1 ||
        !GIKit::StreamHoldsBytes(stream, static_cast<uint64_t>(count) * sizeof(ProbePosition)))
        return nullptr;
    ProbeSetPositions* positions = GIKit::KitNew<ProbeSetPositions>("ProbeSetPositions");
    if (positions == nullptr)
        return nullptr;
    // The elements can stay uninitialised because the read below must fill every one or the set is
    // destroyed. A count of zero gives a valid, empty set.
    positions->positions.resize_uninitialized(count, false);
    if (count > 0 && stream.Read(positions->positions.data(), sizeof(ProbePosition), count) != count)
    {
        DestroyProbeSetPositions(positions);
        return nullptr;
    }
    return positions;
}

// Pairs with the AlignedMalloc in ReadVisibilityData.
void ReleaseVisibilityData(VisibilityData* data)
{
    GIKit::AlignedFree(data);
}

// Accepts null. The values are freed first, since the pointer to them is stored in the map itself.
void DestroyChartIndexMap(ChartIndexMap* map)
{
    if (map == nullptr)
        return;
    if (map->values != nullptr)
        QUORL_FREE(kMemGI, map->values);
    QUORL_FREE(kMemGI, map);
}

// Pairs with the KitNew in ReadProbeSetPositions.
void DestroyProbeSetPositions(ProbeSetPositions* positions)
{
    GIKit::KitDelete(positions);
}

bool LoadInputWorkspaceFile(const std::string& folder, const Hash128& hash, GIKit::InputWorkspace*& result)
{
    return LoadGIFile(folder, hash, SolverExtension("iws"), result,
                      [](GIKit::IGeoStream& stream) { return GIKit::ReadInputWorkspace(stream, GIKit::kSelectAll); });
}

bool LoadVisibilityDataFile(const std::string& folder, const Hash128& hash, VisibilityData*& result)
{
    return LoadGIFile(folder, hash, "vis", result, ReadVisibilityData);
}

bool LoadMaterialDataFile(const std::string& folder, const Hash128& hash, GIKit::ClusterAlbedoWorkspaceMaterialData*& result)
{
    return LoadGIFile(folder, hash, "caw", result, GIKit::ReadClusterAlbedoWorkspaceMaterialData);
}

bool LoadRadSystemCoreFile(const std::string& folder, const Hash128& hash, GIKit::RadSystemCore*& result)
{
    // The precompute statistics block is never read.
    return LoadGIFile(folder, hash, SolverExtension("rsc"), result,
                      [](GIKit::IGeoStream& stream) { return GIKit::ReadRadSystemCore(stream, GIKit::kSelectBit2); });
}

bool LoadRGBXTextureFile(const std::string& folder, const Hash128& hash, GIKit::GeoRGBXTexture*& result)
{
    // The lambda spells out its return type because it returns both nullptr and a texture pointer,
    // from which no single type could be deduced.
    return LoadGIFile(folder, hash, "rgb", result, [](GIKit::IGeoStream& stream) -> GIKit::GeoRGBXTexture* {
        GIKit::GeoRGBXTexture* texture = GIKit::GeoRGBXTexture::Create();
        // A texture that fails to load is released here and reported as null; a failed Create
        // passes its null straight on. Both end as a failed read in LoadGIFile.
        if (texture != nullptr && !texture->Load(stream, -1))
        {
            texture->Release();
            return nullptr;
        }
        return texture;
    });
}

bool LoadChartIndexMapFile(const std::string& folder, const Hash128& hash, ChartIndexMap*& result)
{
    return LoadGIFile(folder, hash, "ecm", result, ReadChartIndexMap);
}

bool LoadRadProbeSetCoreFile(const std::string& folder, const Hash128& hash, GIKit::RadProbeSetCore*& result)
{
    return LoadGIFile(folder, hash, SolverExtension("rpc"), result,
                      [](GIKit::IGeoStream& stream) { return GIKit::ReadRadProbeSetCore(stream, GIKit::kSelectAll); });
}

// The extension carries no solver name, so the positions are looked up under the same file name
// whatever the solver, unlike the probe set core.
bool LoadProbeSetPositionsFile(const std::string& folder, const Hash128& hash, ProbeSetPositions*& result)
{
    return LoadGIFile(folder, hash, "pos", result, ReadProbeSetPositions);
}
