/*
 * Builds the colours, sizes and sheet frames that drawing uses in a separate cache, and ends the
 * shared life of the container and its modules. Stored values are copied first because each
 * enabled module then works on the cached arrays in turn.
 */
#include "Runtime/Particles/ParticleRenderModules.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleSystemParticles.h"

void PrepareRenderValues(const ParticleRenderModules& modules, const ParticleSystemParticles& particles, ParticleRenderCache& cache)
{
    const size_t count = particles.GetCount();
    std::memcpy(cache.color, particles.color.data(), count * sizeof(ColorRGBA32));
    // Without 3D sizes, axis 0 alone is copied.
    for (int axis = 0; axis < (particles.hasSize3D ? 3 : 1); ++axis)
        std::memcpy(cache.size[axis], particles.size[axis].data(), count * sizeof(float));
    if (modules.color.GetEnabled())
        modules.color.Process(particles, cache.color);
    if (modules.colorBySpeed.GetEnabled())
        modules.colorBySpeed.Process(particles, cache.color);
    if (modules.size.GetEnabled())
        modules.size.Update(particles, cache.size);
    if (modules.sizeBySpeed.GetEnabled())
        modules.sizeBySpeed.Update(particles, cache.size);
    if (modules.uv.GetEnabled() && cache.sheetFrame != nullptr)
        modules.uv.Update(particles, cache.sheetFrame);
}

void ReleaseParticleRenderReference(ParticleSystemParticles* particles, ParticleRenderModules* modules)
{
    // fetch_sub returns the count before the drop: of two holders, the first gets 2 and leaves,
    // the second gets 1 and frees.
    if (particles->renderReferenceCount.fetch_sub(1) != 1)
        return;
    QUORL_DELETE(particles, kMemParticles);
    QUORL_DELETE(modules, kMemParticles);
}
