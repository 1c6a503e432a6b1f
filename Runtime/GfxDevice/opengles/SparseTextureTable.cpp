/*
 * Remembers, per texture id, the size, tile size and sparse mip count of textures created with
 * sparse storage, and uploads their tiles. CreateSparseTextureEntry has to succeed before
 * UploadSparseTile does anything for an id, since the upload reads its tile size from the entry.
 * GL names live in the separate GlTextureRecord, which both reach through BindSparseRecord.
 */
#include "Runtime/GfxDevice/opengles/SparseTextureTable.h"

#include <algorithm>
#include <map>

#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"

namespace
{
std::map<GpuTextureId, SparseTextureInfo>& Table()
{
    static std::map<GpuTextureId, SparseTextureInfo> s_Table;
    return s_Table;
}

const InitCleanupRegistration s_SparseTableRegistration(nullptr, [](void*) { Table().clear(); });

// The id's texture record, bound on unit 0; a new one gets a GL name.
GlTextureRecord& BindSparseRecord(GlApi& api, GpuTextureId id)
{
    GlTextureRecord& record = FindOrCreateGlTexture(id);
    if (record.name == 0)
        record.name = api.GenTexture();
    api.BindTextureOnUnit(0, record.name, record.dimension);
    return record;
}
} // namespace

const SparseTextureInfo* FindSparseTexture(GpuTextureId id)
{
    // The pointer leads into the map: other ids may come and go, but it dangles once this id is
    // forgotten or created again.
    const auto found = Table().find(id);
    return found != Table().end() ? &found->second : nullptr;
}

bool ForgetSparseTexture(GpuTextureId id)
{
    return Table().erase(id) != 0;
}

GfxRectInt CreateSparseTextureEntry(GlApi& api, GpuTextureId id, int width, int height, GlFormat format, int mipCount)
{
    // Dropped first, so a failed creation leaves no entry and later uploads for the id return
    // early.
    ForgetSparseTexture(id);
    GlTextureRecord& record = BindSparseRecord(api, id);
    record.format = format;
    record.width = width;
    record.height = height;
    record.depth = 1;
    record.mipCount = mipCount;
    int tileWidth = 0, tileHeight = 0, sparseLevels = 0;
    if (!api.CreateSparseTexture(kGlTexDim2D, format, mipCount, width, height, tileWidth, tileHeight, sparseLevels))
        return GfxRectInt{0, 0, 1, 1};
    Table()[id] = SparseTextureInfo{uint32_t(width), uint32_t(height), uint32_t(tileWidth), uint32_t(tileHeight),
                                    uint32_t(sparseLevels), format};
    return GfxRectInt{0, 0, tileWidth, tileHeight};
}

void UploadSparseTile(GlApi& api, GpuTextureId id, int tileX, int tileY, int mip, const uint8_t* data)
{
    const SparseTextureInfo* info = FindSparseTexture(id);
    if (info == nullptr)
        return;
    const GlTextureRecord& record = BindSparseRecord(api, id);
    const int tileWidth = int(info->tileWidth), tileHeight = int(info->tileHeight);
    const int x = tileX * tileWidth, y = tileY * tileHeight;
    // Pages need backing before texels are written, so the commit comes first; null data releases
    // the tile's pages instead. Mips from sparseMipCount on skip this step.
    if (uint32_t(mip) < info->sparseMipCount)
        api.CommitTexturePages(kGlTexDim2D, mip, x, y, 0, tileWidth, tileHeight, 1, data != nullptr);
    if (data == nullptr)
        return;
    // A mip smaller than a tile uploads just its own size: width 256 at mip 2 is 64, below a tile
    // of 128. The max keeps 1 where the shift reaches 0.
    const int width = std::min(tileWidth, std::max(1, int(info->width) >> mip));
    const int height = std::min(tileHeight, std::max(1, int(info->height) >> mip));
    const int bytes = int(GlImageBytes(api.Translation().Describe(info->format), width, height, 1));
    api.UploadTextureRegion(record.name, kGlTexDim2D, info->format, mip, x, y, 0, width, height, 1, bytes, data);
}
