/*
 * Compresses a mesh by passing it through a real Mesh object: the stored bytes are read into it,
 * its compression level is set, and it is written out again. The level is taken out of the
 * description before encoding and applied here afterwards.
 */
#include "Tools/DataBuilder/CompressedMeshes.h"

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"

namespace
{
constexpr int kHighestMeshCompression = 3;
}

int TakeMeshCompressionLevel(rapidjson::Value& storedMesh)
{
    if (!storedMesh.IsObject())
        return 0;
    const auto found = storedMesh.FindMember("m_MeshCompression");
    if (found == storedMesh.MemberEnd() || !found->value.IsInt())
        return 0;
    const int level = found->value.GetInt();
    found->value.SetInt(0);
    return level;
}

bool CompressMeshBytes(int level, std::vector<uint8_t>& bytes, std::string& error)
{
    if (level < 1 || level > kHighestMeshCompression)
    {
        error = "\"m_MeshCompression\" must be 0 to 3, not " + std::to_string(level);
        return false;
    }
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    dynamic_array<uint8_t> stored;
    stored.assign(bytes.begin(), bytes.end());
    const bool read = ReadObjectFromBytes(*mesh, stored, kTransferReadWriteFromSerializedFile);
    if (read)
    {
        // Set only after reading, because the incoming bytes hold an uncompressed mesh with level
        // 0.
        mesh->SetMeshCompression(static_cast<uint8_t>(level));
        WriteObjectToBytes(*mesh, stored, kTransferReadWriteFromSerializedFile);
        bytes.assign(stored.begin(), stored.end());
    }
    else
        error = "the mesh to compress does not read back";
    // Runs whether or not the read succeeded; on failure the caller's bytes are left as they were.
    Object::DestroyAndFree(mesh);
    return read;
}
