#pragma once
#include "Runtime/Particles/Modules/ColorModules.h"
#include "Runtime/Particles/Modules/SizeModules.h"
#include "Runtime/Particles/Modules/UVModule.h"

class ParticleSystemParticles;
struct ParticleRenderCache;

// The modules a geometry job reads while it runs. They live as long as the particle container:
// whoever drops the container's last render reference (the system or the last job) frees both.
struct ParticleRenderModules
{
    ColorModule color;
    ColorBySpeedModule colorBySpeed;
    SizeModule size;
    SizeBySpeedModule sizeBySpeed;
    UVModule uv;
};

// The drawn values of every particle: the stored colours and sizes, then the colour, colour by
// speed, size and size by speed modules and the sheet positions, each only when enabled. The
// particles themselves are not changed.
void PrepareRenderValues(const ParticleRenderModules& modules, const ParticleSystemParticles& particles, ParticleRenderCache& cache);
// Drops one render reference on the container; the last one frees it and the modules.
void ReleaseParticleRenderReference(ParticleSystemParticles* particles, ParticleRenderModules* modules);
