#pragma once
#include <vector>

#include "MeshTestSupport.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace skinnedtest
{
template<class T>
T& Produce()
{
    return *static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

// A quarter turn about z.
inline Quaternionf QuarterTurnZ()
{
    return Quaternionf(0.0f, 0.0f, 0.70710678f, 0.70710678f);
}

// A vertical strip in clip space, 0.2 wide, from y -0.9 to 0.9 in two segments: the lower rows
// (y -0.9 and 0) follow bone 0, the top row (y 0.9) bone 1; both bones sit at the origin with
// identity bind poses, so turning bone 1 folds the top segment over to the side. White vertices.
void FillTwoBoneStrip(Mesh& mesh, bool withNormals);

// The job workers CPU skinning runs on, for the life of a fixture (none made when the process has them).
class ScopedSkinningWorkers
{
public:
    ScopedSkinningWorkers() : m_Owns(!HasWorkerJobQueue())
    {
        if (m_Owns)
            CreateWorkerJobQueue(2);
    }
    ~ScopedSkinningWorkers()
    {
        if (m_Owns)
            DestroyWorkerJobQueue();
    }
    ScopedSkinningWorkers(const ScopedSkinningWorkers&) = delete;
    ScopedSkinningWorkers& operator=(const ScopedSkinningWorkers&) = delete;

private:
    bool m_Owns;
};

// Game objects with transforms and a skinned renderer whose bones are further game objects; all
// destroyed with the fixture.
class SkinnedRig
{
public:
    SkinnedRig();
    ~SkinnedRig();
    SkinnedRig(const SkinnedRig&) = delete;
    SkinnedRig& operator=(const SkinnedRig&) = delete;

    SkinnedMeshRenderer& renderer() { return *m_Renderer; }
    Transform& RootTransform() { return *m_RootTransform; }
    // Adds one bone game object (at the origin) per count and hands them to the renderer.
    std::vector<Transform*> AddBones(int count);

private:
    GameObject& NewGameObject(Transform*& transform);

    std::vector<GameObject*> m_GameObjects;
    SkinnedMeshRenderer* m_Renderer = nullptr;
    Transform* m_RootTransform = nullptr;
};
}
