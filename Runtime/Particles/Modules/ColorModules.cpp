/*
 * Multiplies a buffer of particle colours by a gradient colour looked up per particle. Each
 * Process supplies only the input, age or speed, and its own random stream; the shared Tint does
 * the rest. The blend comes from the particle's seed, so a particle keeps the same blend from one
 * call to the next.
 */
#include "Runtime/Particles/Modules/ColorModules.h"

#include <algorithm>

#include "Runtime/Core/Math/Color32Arithmetic.h"
#include "Runtime/Particles/Modules/SpeedRangeInput.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/XorShift128.h"

ColorModuleBase::ColorModuleBase() : ParticleSystemModule(false)
{
    gradient.SetMode(MinMaxGradient::kGradient);
}

// Modes 1 and 3 read the merged key tables built once per call; the others evaluate the setting
// directly. The blend is drawn for every particle whatever the mode.
template<class InputOf>
void ColorModuleBase::Tint(const ParticleSystemParticles& particles, ColorRGBA32* colors, uint32_t blendStream, InputOf inputOf) const
{
    const size_t count = particles.GetCount();
    const MinMaxGradient::Mode mode = gradient.GetMode();
    if (mode == MinMaxGradient::kGradient || mode == MinMaxGradient::kRandomBetweenGradients)
    {
        OptimizedGradient maxTable, minTable;
        gradient.BuildTables(maxTable, minTable);
        for (size_t i = 0; i < count; ++i)
        {
            const uint32_t key = Gradient::KeyTimeFromNormalized(inputOf(i));
            ColorRGBA32 tint = maxTable.Evaluate(key);
            // Only the two-gradient mode needs the second table and the random byte; a single
            // gradient uses the first table's colour as it is.
            if (mode == MinMaxGradient::kRandomBetweenGradients)
                tint = Lerp8(minTable.Evaluate(key), tint, RandomByteFromSeed(particles.randomSeed[i], blendStream));
            colors[i] = MultiplyColor32(colors[i], tint);
        }
        return;
    }
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t r8 = RandomByteFromSeed(particles.randomSeed[i], blendStream);
        colors[i] = MultiplyColor32(colors[i], gradient.EvaluateColor32(inputOf(i), r8));
    }
}

void ColorModule::Process(const ParticleSystemParticles& particles, ColorRGBA32* colors) const
{
    const dynamic_array<float>& progress = particles.lifetimeProgress;
    // Progress is stored in percent, so 25 becomes a gradient time of 0.25.
    Tint(particles, colors, kBlendStream, [&progress](size_t i) { return progress[i] * 0.01f; });
}

void ColorBySpeedModule::Process(const ParticleSystemParticles& particles, ColorRGBA32* colors) const
{
    Tint(particles, colors, kBlendStream, SpeedRangeInput(particles, range));
}

void ColorBySpeedModule::Validate()
{
    // Only the low end moves: (5, 5) becomes (4.999, 5), and a reversed (2, 1) becomes (0.999, 1).
    range.x = std::min(range.x, range.y - 0.001f);
}
