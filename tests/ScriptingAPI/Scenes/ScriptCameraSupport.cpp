/*
 * Replaces the global raycast interface with a recording query while a CameraScene lives, and
 * keeps a list of the game objects made through the scene so that its destructor can destroy them.
 * There is one interface for the whole process, so nested scenes have to end in the reverse order
 * of their creation.
 */
#include "ScriptCameraSupport.h"

#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/GameObject.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/CheckedCast.h"

namespace scenetests
{
bool TestSceneQuery::Raycast(const Ray& ray, RaycastHit&, uint32_t layerMask, int, float maximumDistance) const
{
    // Raycast is const in the interface, so the records are written through a cast. Misses are
    // recorded too, which makes casts a count of attempts.
    auto& self = const_cast<TestSceneQuery&>(*this);
    ++self.casts;
    self.lastMask = layerMask;
    self.lastDistance = maximumDistance;
    self.lastRay = ray;
    // A target on layer 8 needs bit 1 << 8 = 256 in the mask.
    return target != nullptr && (layerMask & (1u << target->GetLayer())) != 0;
}

CameraScene::CameraScene() : m_Previous(GetPhysicsRaycastInterface())
{
    SetPhysicsRaycastInterface(&query);
}

CameraScene::~CameraScene()
{
    for (QuorlEngine::GameObject* gameObject : m_Made)
        QuorlEngine::Object::DestroyImmediate(gameObject);
    SetPhysicsRaycastInterface(m_Previous);
}

QuorlEngine::Camera* CameraScene::MakeCamera(const char* name, float depth)
{
    QuorlEngine::GameObject* owner = QuorlEngine::GameObject::New(ManagedText(name));
    m_Made.push_back(owner);
    auto* camera = static_cast<QuorlEngine::Camera*>(owner->AddComponent(QuorlEngine::TypeOf<QuorlEngine::Camera>()));
    camera->set_depth(depth);
    return camera;
}

QuorlEngine::GameObject* CameraScene::MakeMouseTarget(const char* name, int32_t layer)
{
    QuorlEngine::GameObject* target = QuorlEngine::GameObject::New(ManagedText(name));
    m_Made.push_back(target);
    target->set_layer(layer);
    target->AddComponent(QuorlEngine::TypeOf<scenescripts::MouseScript>());
    return target;
}

GameObject& CameraScene::NativeOf(QuorlEngine::GameObject* gameObject)
{
    return *static_cast<GameObject*>(GetWrapperNativePtr(gameObject));
}
}
