/*
 * Gives each particle a position in the texture sheet: a fraction that starts at a seeded offset,
 * grows with age and wraps at 1. Update does this for the whole container and, for single-row
 * animation, squeezes the fraction into the row that RowStart picks. Update divides by the tile
 * counts, so they must be at least 1, as Validate leaves them.
 */
#include "Runtime/Particles/Modules/UVModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/XorShift128.h"

namespace
{
// With a start of 0 and one cycle, a progress of exactly 1 would wrap to 0 in Update and show the
// first tile again.
constexpr float kLastFrameBeforeWrap = 0.9999f;

int32_t AtLeastOneTile(int32_t tiles)
{
    return tiles < 2 ? 1 : tiles;
}
}

UVModule::UVModule() : ParticleSystemModule(false)
{
    TwoSegmentCurve unusedForm;
    MinMaxCurve::SetLinearRamp(frameOverTime.GetMaxCurve(), unusedForm);
    MinMaxCurve::SetLinearRamp(frameOverTime.GetMinCurve(), unusedForm);
    frameOverTime.SetMode(MinMaxCurve::kCurve);
    frameOverTime.SetScalar(kLastFrameBeforeWrap);
    startFrame.SetScalar(0.0f);
}

void UVModule::Validate()
{
    animationType = std::clamp<int32_t>(animationType, kWholeSheet, kSingleRow);
    tilesX = AtLeastOneTile(tilesX);
    tilesY = AtLeastOneTile(tilesY);
    // A whole number of runs; NaN and anything below 2 is one run.
    cycles = cycles >= 2.0f ? std::trunc(cycles) : 1.0f;
    // Needs tilesY already raised to at least 1: std::clamp requires an upper bound that is not
    // below the lower one.
    rowIndex = std::clamp(rowIndex, 0, tilesY - 1);
    frameOverTime.SetScalar(std::clamp(frameOverTime.GetScalar(), 0.0f, kLastFrameBeforeWrap));
    startFrame.SetScalar(std::clamp(startFrame.GetScalar(), 0.0f, 1.0f));
}

float UVModule::RowStart(uint32_t seed, float rowHeight) const
{
    const float rows = static_cast<float>(tilesY);
    // With 4 rows and rowIndex 2 the row height is 0.25, the floor gives 2 and the row starts at
    // 0.5.
    if (!randomRow)
        return rowHeight * std::floor(rows * (rowHeight * static_cast<float>(rowIndex)));
    // A draw of exactly 1 would start a row below the sheet: it plays the last row.
    return rowHeight * std::min(std::floor(rows * RandomFromSeed(seed, kRowStream)), rows - 1.0f);
}

void UVModule::Update(const ParticleSystemParticles& particles, float* sheetPositions) const
{
    const size_t count = particles.GetCount();
    const bool singleRow = animationType == kSingleRow;
    const float rowHeight = static_cast<float>(tilesX) / (static_cast<float>(tilesX) * static_cast<float>(tilesY));
    const bool constantProgress = frameOverTime.GetMode() == MinMaxCurve::kConstant;
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t seed = particles.randomSeed[i];
        const float start = startFrame.Evaluate(0.0f, RandomFromSeed(seed, kStartFrameStream));
        const float progress = constantProgress ? frameOverTime.GetScalar()
                                                : frameOverTime.EvaluateFast(particles.lifetimeProgress[i] * 0.01f,
                                                                             RandomFromSeed(seed, kFrameOverTimeStream));
        float a = start + progress * cycles;
        a -= std::floor(a);
        // With 4 rows, a row start of 0.5 and a wrapped fraction of 0.4, the position is 0.5 + 0.4
        // * 0.25 = 0.6.
        sheetPositions[i] = singleRow ? RowStart(seed, rowHeight) + a * rowHeight : a;
    }
}
