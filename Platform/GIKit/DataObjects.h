#pragma once
#include <cstdint>

#include "Platform/GIKit/GeoCore.h"
#include "Platform/GIKit/GeoStream.h"

namespace GIKit
{
constexpr uint32_t kBlobMagic = 0xAD105174u;

// One block of a data object: its bytes (null when empty or skipped), their count, its type and
// a second field kept as read.
struct DataBlock
{
    void* m_DataStart = nullptr;
    uint32_t m_Length = 0;
    uint16_t m_BlockType = 0;
    uint16_t m_Reserved = 0;

    template<class T>
    const T* As() const { return static_cast<const T*>(m_DataStart); }
    template<class T>
    uint32_t CountOf() const { return m_DataStart != nullptr ? m_Length / sizeof(T) : 0; }
};

// A data object: a fixed header (its first 16 bytes the object's GUID) and its blocks.
template<int HeaderBytes, int BlockCount>
struct DataObject
{
    static constexpr int kHeaderBytes = HeaderBytes;
    static constexpr int kBlockCount = BlockCount;

    uint8_t m_Header[HeaderBytes] = {};
    DataBlock m_Blocks[BlockCount];

    GeoGuid GetGuid() const { return GeoGuid::FromBytes(m_Header); }
    void SetGuid(const GeoGuid& guid) { std::memcpy(m_Header, guid.u64, 16); }
    template<class T>
    T HeaderValue(int offset) const { T value; std::memcpy(&value, m_Header + offset, sizeof(T)); return value; }
    template<class T>
    void SetHeaderValue(int offset, T value) { std::memcpy(m_Header + offset, &value, sizeof(T)); }
};

// A system's input: its clusters (block 0), their emission (1), their rectangles in the albedo
// texture (2) and their default albedo (3).
struct InputWorkspace : DataObject<16, 4>
{
    static constexpr uint32_t kVersion = 16;
};

// A system's solver data. Header: GUID, output width (16), output height (20). Blocks: the
// cluster form factors (0), the texel-to-cluster map (1), precompute statistics (2).
struct RadSystemCore : DataObject<48, 3>
{
    static constexpr uint32_t kVersion = 37;
    static constexpr int kOutputWidthOffset = 16;
    static constexpr int kOutputHeightOffset = 20;

    uint32_t GetOutputWidth() const { return HeaderValue<uint32_t>(kOutputWidthOffset); }
    uint32_t GetOutputHeight() const { return HeaderValue<uint32_t>(kOutputHeightOffset); }
};

// A probe set's solver data. Header: GUID, probe count (16). Blocks: each probe's view of the sky
// per cube face (0); the others are reserved.
struct alignas(16) RadProbeSetCore : DataObject<128, 5>
{
    static constexpr uint32_t kVersion = 30;
    static constexpr int kProbeCountOffset = 16;

    uint32_t GetProbeCount() const { return HeaderValue<uint32_t>(kProbeCountOffset); }
};

// Which material each cluster belongs to (block 0) and the material GUIDs (block 1).
struct ClusterAlbedoWorkspaceMaterialData : DataObject<16, 2>
{
    static constexpr uint32_t kVersion = 12;
};

// Block selection bits of the readers.
enum : uint32_t
{
    kSelectBit0 = 1u << 0,
    kSelectBit1 = 1u << 1,
    kSelectBit2 = 1u << 2,
    kSelectBit3 = 1u << 3,
    kSelectBit4 = 1u << 4,
    kSelectAll = 0xffffffffu,
};

InputWorkspace* ReadInputWorkspace(IGeoStream& stream, uint32_t selection);
RadSystemCore* ReadRadSystemCore(IGeoStream& stream, uint32_t selection);
RadProbeSetCore* ReadRadProbeSetCore(IGeoStream& stream, uint32_t selection);
ClusterAlbedoWorkspaceMaterialData* ReadClusterAlbedoWorkspaceMaterialData(IGeoStream& stream);

// Writers for the precompute: magic, version, header and every block.
void WriteInputWorkspace(IGeoStream& stream, const InputWorkspace& object);
void WriteRadSystemCore(IGeoStream& stream, const RadSystemCore& object);
void WriteRadProbeSetCore(IGeoStream& stream, const RadProbeSetCore& object);
void WriteClusterAlbedoWorkspaceMaterialData(IGeoStream& stream, const ClusterAlbedoWorkspaceMaterialData& object);

// Copies bytes into a new kit block.
void SetBlockData(DataBlock& block, uint16_t type, const void* bytes, uint32_t length);
void ReleaseBlock(DataBlock& block);

// Releases every block, then the object.
template<class Object>
void ReleaseDataObject(Object* object)
{
    if (object == nullptr)
        return;
    for (DataBlock& block : object->m_Blocks)
        ReleaseBlock(block);
    KitDelete(object);
}

// The solver's view of a system's blocks.
struct ClusterRecord
{
    float position[3];
    float normal[3];
    float area;
    float reserved;
};
static_assert(sizeof(ClusterRecord) == 32, "cluster records are 32 bytes");

struct ClusterRect
{
    int32_t x0, y0, x1, y1;
};

struct Colour4
{
    float r, g, b, a;
};

constexpr int kCubeFaces = 6;
// The world direction of each environment cube face: +X, -X, +Y, -Y, +Z, -Z.
extern const float kCubeFaceDirections[kCubeFaces][3];

uint32_t GetClusterCount(const InputWorkspace& workspace);
}
