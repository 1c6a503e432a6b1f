#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3f.h"

#include <string>

class Mesh;

// How collision messages name a mesh: the hierarchy path of the component that made it (when it
// is such an instance), its asset path (none in the player) and its name.
std::string DescribeMeshForMessage(const Mesh& mesh);

// A mesh's collision data: its welded vertex positions, a 16-bit triangle list over them and the
// remap of the mesh's vertex indices to the welded ones. False, with an error logged against the
// mesh for everything but a mesh without vertices, when the mesh gives no triangles to collide with.
bool ExtractCollisionMesh(const Mesh& mesh, dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& triangles,
                          dynamic_array<uint16_t>& remap);
