#pragma once
#include <cstdint>

#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/Modules/ParticleSystemModule.h"

class ParticleSystemParticles;

// Texture-sheet animation: the texture is tilesX × tilesY tiles, and every particle walks
// through them (or through one row) over its life. The module gives each particle its position
// in the sheet as a fraction in [0, 1); the geometry turns it into the tile drawn.
class UVModule : public ParticleSystemModule
{
public:
    enum AnimationType : int32_t
    {
        kWholeSheet = 0,
        kSingleRow = 1,
    };
    static constexpr uint32_t kStartFrameStream = 1454627760u;
    static constexpr uint32_t kFrameOverTimeStream = 326370691u;
    static constexpr uint32_t kRowStream = static_cast<uint32_t>(-1353703356);

    // One run through the whole sheet over the life, ending on the last tile.
    UVModule();

    void Update(const ParticleSystemParticles& particles, float* sheetPositions) const;
    // Settings read from data brought into their working ranges.
    void Validate();

    MinMaxCurve frameOverTime;
    MinMaxCurve startFrame;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    int32_t animationType = kWholeSheet;
    int32_t rowIndex = 0;
    float cycles = 1.0f;
    int32_t uvChannelMask = -1;
    bool randomRow = true;

    static const char* GetTypeString() { return "UVModule"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBase(transfer);
        transfer.Transfer(frameOverTime, "frameOverTime");
        transfer.Transfer(startFrame, "startFrame");
        transfer.Transfer(tilesX, "tilesX");
        transfer.Transfer(tilesY, "tilesY");
        transfer.Transfer(animationType, "animationType");
        transfer.Transfer(rowIndex, "rowIndex");
        transfer.Transfer(cycles, "cycles");
        transfer.Transfer(uvChannelMask, "uvChannelMask");
        transfer.Transfer(randomRow, "randomRow");
        transfer.Align();
    }

private:
    // Where particle i's row starts in the sheet, for single-row animation.
    float RowStart(uint32_t seed, float rowHeight) const;
};
