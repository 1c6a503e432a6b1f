#pragma once
#include <cstdint>
#include <string>

#include "Platform/GIKit/GIKit.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Hash/Hash128.h"

class FileAccessor;

// Which rendered albedo texels belong together: one chart index a texel.
struct ChartIndexMap
{
    int32_t* values = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

// One probe's position (w unused).
struct alignas(16) ProbePosition
{
    float x, y, z, w;
};

// A probe set's probe positions, handed unchanged to the kit.
struct ProbeSetPositions
{
    dynamic_array<ProbePosition> positions { kMemDynamicArray };
};

// The visibility block of a system: the kit reads it as it stands.
using VisibilityData = void;

// The solver the GI data are read for.
const char* GetSolverTypeName();

// "ab/abcdef….ext": the hash's 32 hex digits, spread over 256 sub-folders by the first two.
std::string MakeGIFileName(const Hash128& hash, const char* kindExtension);
std::string ResolveGIFilePath(const std::string& folder, const std::string& relativeName);
// Opens the file for reading; inside an archive, the archive's own "Lightmaps" folder is tried
// too. Logs the relative name when neither opens.
bool OpenGIFile(FileAccessor& accessor, const std::string& folder, const std::string& relativeName);

// One loader per kind: false (result untouched) when the file does not open; false with a null
// result when it does not parse.
bool LoadInputWorkspaceFile(const std::string& folder, const Hash128& hash, GIKit::InputWorkspace*& result);
bool LoadVisibilityDataFile(const std::string& folder, const Hash128& hash, VisibilityData*& result);
bool LoadMaterialDataFile(const std::string& folder, const Hash128& hash, GIKit::ClusterAlbedoWorkspaceMaterialData*& result);
bool LoadRadSystemCoreFile(const std::string& folder, const Hash128& hash, GIKit::RadSystemCore*& result);
bool LoadRGBXTextureFile(const std::string& folder, const Hash128& hash, GIKit::GeoRGBXTexture*& result);
bool LoadChartIndexMapFile(const std::string& folder, const Hash128& hash, ChartIndexMap*& result);
bool LoadRadProbeSetCoreFile(const std::string& folder, const Hash128& hash, GIKit::RadProbeSetCore*& result);
bool LoadProbeSetPositionsFile(const std::string& folder, const Hash128& hash, ProbeSetPositions*& result);

// Parsers of the engine's own kinds; null when the stream does not hold a whole object.
VisibilityData* ReadVisibilityData(GIKit::IGeoStream& stream);
ChartIndexMap* ReadChartIndexMap(GIKit::IGeoStream& stream);
ProbeSetPositions* ReadProbeSetPositions(GIKit::IGeoStream& stream);

void ReleaseVisibilityData(VisibilityData* data);
void DestroyChartIndexMap(ChartIndexMap* map);
void DestroyProbeSetPositions(ProbeSetPositions* positions);
