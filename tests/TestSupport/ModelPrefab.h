#pragma once
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Renderer.h"

// A prefab with a mesh renderer of one material of its own, as the game's models have.
inline QuorlEngine::GameObject* PrefabWithMaterial()
{
    QuorlEngine::GameObject* prefab = QuorlEngine::GameObject::New();
    auto* renderer = prefab->AddComponent<QuorlEngine::MeshRenderer>();
    auto& native = *static_cast<Renderer*>(static_cast<::Object*>(renderer->GetNativePointer()));
    native.SetMaterialCount(1);
    native.SetMaterial(0, Material::CreateForShader(nullptr, 0)->GetInstanceID());
    return prefab;
}
