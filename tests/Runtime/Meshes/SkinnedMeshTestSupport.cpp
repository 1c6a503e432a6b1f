/*
 * Builds the strip mesh and the game objects that the skinning tests share. A rig makes a root
 * object with the renderer and adds unparented bone objects on request; its game objects are made
 * through NewGameObject, which records them so that the destructor can free them with their
 * components. The mesh isn't owned by the rig and has to be destroyed by the test.
 */
#include "SkinnedMeshTestSupport.h"

namespace skinnedtest
{
void FillTwoBoneStrip(Mesh& mesh, bool withNormals)
{
    // Influences first, so that the vertices are laid out for skinning.
    mesh.GetWritableSharedData().skin.resize_initialized(6, BoneInfluence {{1, 0, 0, 0}, {0, 0, 0, 0}});
    const Vector3f positions[6] = {{-0.1f, -0.9f, 0}, {0.1f, -0.9f, 0}, {-0.1f, 0, 0}, {0.1f, 0, 0}, {-0.1f, 0.9f, 0}, {0.1f, 0.9f, 0}};
    mesh.AssignPositions(positions, 6);
    if (withNormals)
    {
        const Vector3f normals[6] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        mesh.AssignNormals(normals, 6);
    }
    const ColorRGBA32 white(255, 255, 255, 255);
    const ColorRGBA32 colors[6] = {white, white, white, white, white, white};
    mesh.AssignColors32(colors, 6);
    const uint32_t triangles[12] = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
    EXPECT_TRUE(mesh.AssignSubMeshIndices(triangles, 12, 0, kPrimitiveTriangles, 0));
    SharedMeshData& data = mesh.GetWritableSharedData();
    // Vertices 4 and 5 form the top row. Their weight of 1 in slot 0 stays and just the bone
    // changes, so this edit must come before the derived skin data is reset.
    data.skin[4].boneIndex[0] = 1;
    data.skin[5].boneIndex[0] = 1;
    data.bindPoses.resize_initialized(2, Matrix4x4f::Identity());
    mesh.ResetDerivedSkinData();
    mesh.MarkModified(ChannelBit(kVertexChannelPosition), true);
    mesh.UploadToDevice();
}

SkinnedRig::SkinnedRig()
{
    GameObject& root = NewGameObject(m_RootTransform);
    m_Renderer = &Produce<SkinnedMeshRenderer>();
    root.AddComponentInternal(m_Renderer);
    m_Renderer->SetMaterialCount(1);
}

SkinnedRig::~SkinnedRig()
{
    for (GameObject* gameObject : m_GameObjects)
    {
        // Counting down keeps the remaining indices valid as components are removed. A component
        // is detached before it is freed, so the game object holds no pointer to it.
        for (int i = gameObject->GetComponentCount(); i-- > 0;)
        {
            Component* component = &gameObject->GetComponentAtIndex(i);
            gameObject->RemoveComponentAtIndex(i);
            Object::DestroyAndFree(component);
        }
        Object::DestroyAndFree(gameObject);
    }
}

GameObject& SkinnedRig::NewGameObject(Transform*& transform)
{
    auto& gameObject = Produce<GameObject>();
    transform = &Produce<Transform>();
    gameObject.AddComponentInternal(transform);
    m_GameObjects.push_back(&gameObject);
    return gameObject;
}

std::vector<Transform*> SkinnedRig::AddBones(int count)
{
    std::vector<Transform*> bones;
    dynamic_array<PPtr<Transform>> references(kMemTempAlloc);
    for (int i = 0; i < count; ++i)
    {
        Transform* bone = nullptr;
        NewGameObject(bone);
        bones.push_back(bone);
        // References are made from instance IDs, so the bones must exist as objects first. A
        // second call hands the renderer just the bones made in that call.
        references.push_back(PPtr<Transform>(bone->GetInstanceID()));
    }
    m_Renderer->SetBones(references);
    return bones;
}
}
