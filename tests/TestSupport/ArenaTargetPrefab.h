#pragma once
#include "Game/Content/ContentNames.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/ModelPrefab.h"

// The arena target's model as the game's prefab has it, built in code: its three parts, each with
// a renderer of its own material, and an Animation of its clips (intro, spin, idle and the four
// hit clips; a clip without curves lasts one second).
inline QuorlEngine::GameObject* ArenaTargetPrefab()
{
    QuorlEngine::GameObject* root = QuorlEngine::GameObject::New();
    auto* animation = static_cast<::Animation*>(static_cast<::Object*>(root->AddComponent<QuorlEngine::Animation>()->GetNativePointer()));
    for (const char* name : {Content::Target::kIntroClip, Content::Target::kSpinClip, Content::Target::kIdleClip, "hit1", "hit2", "hit3", "hit4"})
    {
        auto* clip = static_cast<AnimationClip*>(::Object::Produce(AnimationClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        clip->SetLegacy(true);
        clip->SetName(name);
        animation->GetAnimations().push_back(PPtr<AnimationClip>(clip->GetInstanceID()));
    }
    for (const char* part : {Content::Target::kBodyPart, Content::Target::kRingPart, Content::Target::kCrestPart})
    {
        QuorlEngine::GameObject* child = PrefabWithMaterial();
        child->set_name(Vaxo::NewStringUtf8(part));
        child->get_transform()->SetParent(root->get_transform());
    }
    return root;
}
