#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

// A Mesh described with "m_MeshCompression" 1 (low) to 3 (high) gives its geometry as any mesh
// does; it is stored compressed, quantised by the engine's own writer at that level. The builder
// first takes the level out of the description's stored values (leaving 0, so the geometry is
// encoded as given), then hands the encoded mesh to CompressMeshBytes.

// The level the stored values ask for, set back to 0 in them; 0 when they ask for none.
int TakeMeshCompressionLevel(rapidjson::Value& storedMesh);
// Replaces an uncompressed mesh's stored bytes (little-endian) with the engine's compressed form
// at the level. False with a message when the bytes do not read back as a mesh.
bool CompressMeshBytes(int level, std::vector<uint8_t>& bytes, std::string& error);
