#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"

// An object that holds meshes and records the mesh messages it receives; it may unlink itself
// while handling one.
class MeshUserProbe : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(MeshUserProbe, Component, 325) // a ClassID no engine class has

public:
    explicit MeshUserProbe(MemoryLabel label) : Component(label), node(this) {}
    static void RegisterHandlers();

    IntrusiveListNode<Object> node;
    std::vector<std::string> received;
    bool unlinkWhenTold = false;
};

namespace meshtest
{
// Messages logged since the last call of ClearLog.
std::vector<std::string>& Logged();
void ClearLog();
int CountLogged(const std::string& text);
int CountLoggedContaining(const std::string& part);

Mesh* NewMesh();
void DestroyMesh(Mesh* mesh);

// A quad of 4 vertices (positions, uv0) with two triangles in one sub-mesh.
void FillQuad(Mesh& mesh);
// Every record kind: two sub-meshes, blend shapes, bind poses, bone names, influences, colours,
// normals, tangents and two UV sets.
void FillRichMesh(Mesh& mesh);
// A random skinned mesh with normals, tangents, colours and two UV sets, one sub-mesh.
void FillRandomSkinnedMesh(Mesh& mesh, uint32_t vertexCount, uint32_t seed);

// The stored forms of a mesh.
TypeTree BuildTree(Object& object);
dynamic_array<uint8_t> WriteNative(Object& object, TransferOptions options = 0);
std::vector<uint8_t> ReencodeBigEndian(const TypeTree& tree, const dynamic_array<uint8_t>& native);
bool ReadNative(Object& object, const uint8_t* bytes, size_t size, TransferOptions options = 0);
bool ReadSwapped(Object& object, const uint8_t* bytes, size_t size);
bool ReadChecked(Object& object, const TypeTree& tree, const uint8_t* bytes, size_t size, bool bigEndian = false);

// The positions of a mesh as floats.
std::vector<Vector3f> Positions(const Mesh& mesh);

// The vertex format manager for tests that draw, made (and resolved) when the process has none.
class ScopedVertexFormats
{
public:
    ScopedVertexFormats() : m_Owns(MeshVertexFormatManager::Get() == nullptr)
    {
        if (m_Owns)
            MeshVertexFormatManager::Create();
        PredefinedVertexFormat::ResolveAll();
    }
    ~ScopedVertexFormats()
    {
        if (m_Owns)
            MeshVertexFormatManager::Destroy();
    }
    ScopedVertexFormats(const ScopedVertexFormats&) = delete;
    ScopedVertexFormats& operator=(const ScopedVertexFormats&) = delete;

private:
    bool m_Owns;
};

// Tests of meshes: the log cleared before each test, every mesh the test made destroyed after it.
class MeshTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearLog(); }
    void TearDown() override
    {
        for (Mesh* mesh : m_Meshes)
            DestroyMesh(mesh);
    }
    Mesh& Make()
    {
        m_Meshes.push_back(NewMesh());
        return *m_Meshes.back();
    }

private:
    std::vector<Mesh*> m_Meshes;
};
}
