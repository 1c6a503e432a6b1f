#pragma once
#include <cstdint>
#include <vector>

#include <rapidjson/document.h>

#include "Runtime/Core/Math/Vector3f.h"

// The meshes the deferred render loops draw lights and reflection probes with, as the default
// resource file holds them: an icosahedron and a once-subdivided icosphere that both contain the
// unit sphere, a pyramid with its apex at the origin and its base square at z = 1 with corners
// (+-1, +-1, 1), and a unit cube centred at the origin.
struct LightVolumeMesh
{
    int64_t pathID;
    const char* name;
    std::vector<Vector3f> vertices;
    // Three indices a triangle, wound clockwise seen from outside (the engine's front faces).
    std::vector<uint16_t> indices;
};

std::vector<LightVolumeMesh> MakeLightVolumeMeshes();

// A description with "lightVolumeMeshes": true gets a Mesh object for each of these meshes whose
// path id it does not describe itself.
void AddMissingLightVolumeMeshes(rapidjson::Document& document);
