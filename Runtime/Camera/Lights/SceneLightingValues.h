#pragma once
#include "Runtime/Core/Math/Curves/SphericalHarmonicsL2.h"

// The values of the scene's lighting settings that lights, halos, lens flares and forward lighting
// read at the moment of use. They hold a new scene's values until the scene's render settings
// manager, which owns them, loads and pushes its own.
struct SceneLightingValues
{
    float haloStrength = 0.5f;
    float flareStrength = 1.0f;
    float flareFadeSpeed = 3.0f;
    // The ambient probe in force for renderers without light probes.
    SphericalHarmonicsL2 ambientProbe;
};

SceneLightingValues& GetSceneLightingValues();
