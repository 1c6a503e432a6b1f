/*
 * Calls the mesh binding bodies directly with managed arrays and checks the result on the native
 * mesh. Each test starts with NewScriptMesh, which sets the mesh member and returns the wrapper to
 * pass as self. The helpers copy between native vectors and managed arrays, so inputs and
 * expectations can be written as plain lists. Refused calls are recognised by their log text
 * together with a mesh that has not changed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshBindings.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Fixtures/ObjectFixtures.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// The bodies called as the managed Mesh calls them, with managed arrays.
class MeshBindingsTest : public testtree::ObjectTest
{
protected:
    // Mesh adds its class record before the registry initializes all classes, so that it is
    // included. The static guard keeps this to one run even when the suite is repeated within the
    // same process.
    static void SetUpTestSuite()
    {
        static const bool registered = [] {
            Mesh::InitClassRecord();
            ClassRegistry::InitializeAllClasses();
            return true;
        }();
        (void)registered;
    }
    // Must run before a test uses mesh. The wrapper is of the plain Object class, which is enough
    // here because the bodies reach the mesh through the wrapper's native pointer.
    ManagedObjectPtr NewScriptMesh()
    {
        mesh = Make<Mesh>();
        return NewManagedWrapperFor(EngineClass("Object"), mesh);
    }
    // Copies the values as one block, which needs Vector3f and the managed vector to share a
    // layout of three packed floats. An empty list skips the copy, because the data pointer of an
    // empty vector may be null.
    static ManagedArrayPtr Vectors(const std::vector<Vector3f>& values)
    {
        ManagedArrayPtr array = NewManagedArray(ScriptingClassTable::Get().vector3, int32_t(values.size()));
        if (!values.empty())
            std::memcpy(ManagedArrayElementAddress(array, 0, 1), values.data(), values.size() * sizeof(Vector3f));
        return array;
    }
    static ManagedArrayPtr Ints(const std::vector<int32_t>& values)
    {
        ManagedArrayPtr array = NewManagedArray(ScriptingManager::Get()->GetCommonClasses().int32, int32_t(values.size()));
        if (!values.empty())
            std::memcpy(ManagedArrayElementAddress(array, 0, 1), values.data(), values.size() * sizeof(int32_t));
        return array;
    }
    // Copies the contents out, so the result no longer depends on the managed array.
    static std::vector<int32_t> IntsOf(ManagedArrayPtr array)
    {
        std::vector<int32_t> values(size_t(GetManagedArrayLength(array)));
        if (!values.empty())
            std::memcpy(values.data(), ManagedArrayElementAddress(array, 0, 1), values.size() * sizeof(int32_t));
        return values;
    }

    Mesh* mesh = nullptr;
};
}

TEST_F(MeshBindingsTest, AScriptBuildsAQuadAndReadsItBack)
{
    ManagedObjectPtr self = NewScriptMesh();
    // Two triangles share the edge from vertex 1 to vertex 2, so six indices are enough for four
    // corners.
    const std::vector<Vector3f> positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    MeshBindings::SetArrayForChannelImpl(self, kVertexChannelPosition, 0, 3, Vectors(positions), 4);
    // Set after the positions, because the indices refer to those four vertices. With -1 as the
    // sub-mesh the mesh ends up with one sub-mesh, and reading with -1 returns the same six
    // indices.
    MeshBindings::SetTrianglesImpl(self, -1, Ints({0, 1, 2, 2, 1, 3}), 6);
    EXPECT_EQ(mesh->GetVertexCount(), 4u);
    EXPECT_EQ(MeshBindings::GetSubMeshCount(self), 1);
    EXPECT_EQ(IntsOf(MeshBindings::GetTrianglesImpl(self, -1)), (std::vector<int32_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_TRUE(MeshBindings::HasChannel(self, kVertexChannelPosition));
    // A channel number below the range is answered with false and not used as an index.
    EXPECT_FALSE(MeshBindings::HasChannel(self, -1));
    ManagedArrayPtr read = MeshBindings::GetAllocArrayFromChannelImpl(self, kVertexChannelPosition, 0, 3);
    ASSERT_EQ(GetManagedArrayLength(read), 4);
    EXPECT_EQ(static_cast<const Vector3f*>(ManagedArrayElementAddress(read, 0, 1))[3], Vector3f(1, 1, 0));
    // Five components per vertex is not a valid request and gives null, not an empty array.
    EXPECT_EQ(MeshBindings::GetAllocArrayFromChannelImpl(self, kVertexChannelPosition, 0, 5), nullptr);
}

TEST_F(MeshBindingsTest, CountsBeyondTheArrayAreRefusedNamingTheCall)
{
    ManagedObjectPtr self = NewScriptMesh();
    LogCapture log;
    // One vector with a count of 1000. The call is refused as a whole: the vertex count stays 0
    // and is not cut down to the 1 element that exists.
    MeshBindings::SetArrayForChannelImpl(self, kVertexChannelPosition, 0, 3, Vectors({{1, 2, 3}}), 1000);
    EXPECT_EQ(mesh->GetVertexCount(), 0u);
    EXPECT_TRUE(log.Contains("Mesh.SetArrayForChannelImpl: the element count 1000 does not fit the supplied array of 1 elements."));
    // Gives the mesh three real vertices, so the indices 0, 1 and 2 are valid and the next call
    // can fail only because of its count.
    MeshBindings::SetArrayForChannelImpl(self, kVertexChannelPosition, 0, 3, Vectors({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}), 3);
    MeshBindings::SetTrianglesImpl(self, 0, Ints({0, 1, 2}), 3000);
    EXPECT_TRUE(log.Contains("Mesh.SetTrianglesImpl: the element count 3000 does not fit the supplied array of 3 elements."));
    EXPECT_EQ(mesh->GetSharedData().GetIndexCount(), 0u);
    // A narrower element than the channel needs counts too: three ints are not three positions.
    MeshBindings::SetArrayForChannelImpl(self, kVertexChannelNormal, 0, 3, Ints({1, 2, 3}), 3);
    // Three normals of three floats need 36 bytes, while three ints supply 12. Comparing element
    // counts alone, 3 against 3, would let this through and read past the array.
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelNormal));
}

TEST_F(MeshBindingsTest, ClearAndAccessErrorsReachTheMesh)
{
    ManagedObjectPtr self = NewScriptMesh();
    mesh->SetName("Board");
    MeshBindings::SetArrayForChannelImpl(self, kVertexChannelPosition, 0, 3, Vectors({{0, 0, 0}}), 1);
    MeshBindings::Clear(self, false);
    // An empty mask shows that Clear removed the position channel itself and not just its data.
    EXPECT_EQ(mesh->GetVertexData().GetChannelMask(), 0u);
    EXPECT_TRUE(MeshBindings::GetCanAccess(self));
    LogCapture log;
    MeshBindings::PrintErrorCantAccessMesh(self, kVertexChannelTexCoord1);
    // The script-side names count from one, so the channel constant TexCoord1 is reported as uv2.
    EXPECT_TRUE(log.Contains("Not allowed to access uv2 on mesh 'Board'"));
    // A channel outside the name table is named by its number.
    MeshBindings::PrintErrorCantAccessMesh(self, -3);
    EXPECT_TRUE(log.Contains("Not allowed to access -3 on mesh 'Board'"));
    // The sub-mesh reports never raise, not even without a mesh.
    MeshBindings::PrintErrorBadSubmeshIndexIndices(nullptr);
    EXPECT_TRUE(log.Contains("Failed getting indices. Submesh index is out of bounds."));
}
}
