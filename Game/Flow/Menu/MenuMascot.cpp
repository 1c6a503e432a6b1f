#include "Game/Flow/Menu/MenuMascot.h"

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Tween/TweenRunner.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Transform.h"
#include "ScriptingAPI/YieldInstructions.h"

namespace Game
{
namespace
{
constexpr float kWideViewAspect = 1.6f;
constexpr float kWideViewX = -20.5f;
constexpr float kWideScreenX = -16.0f;
constexpr float kMascotZ = -0.5f;
}

void MenuMascot::Start() { StartCoroutine(Perform()); }

VIterator MenuMascot::Perform()
{
    auto* animation = get_gameObject()->GetComponent<QuorlEngine::Animation>();
    QuorlEngine::AnimationState* state = animation->get_Item(Vaxo::NewStringUtf8(Content::Flow::kMascotClip));
    state->set_speed(kClipSpeed);
    animation->Play(state->get_name());
    co_yield QuorlEngine::WaitForSeconds::New(kFirstWait);
    co_yield QuorlEngine::WaitForSeconds::New(kSecondWait);
    TweenRunner::Stop(get_gameObject());
    co_yield QuorlEngine::WaitForSeconds::New(state->get_length());
    co_yield QuorlEngine::WaitForSeconds::New(kLastWait);
    QuorlEngine::Object::Destroy(get_gameObject());
}

QuorlEngine::Vector3 MenuMascot::ViewEdgePosition(QuorlEngine::Vector3 position)
{
    if (QuorlEngine::Camera::get_main()->get_aspect() > kWideViewAspect)
        return QuorlEngine::Vector3 {kWideViewX, position.y, kMascotZ};
    if (GameTuning::wideScreen)
        return QuorlEngine::Vector3 {kWideScreenX, position.y, kMascotZ};
    return position;
}

void MenuMascot::SpawnNearCamera(QuorlEngine::GameObject* prefab)
{
    QuorlEngine::Transform* source = prefab->get_transform();
    const QuorlEngine::Vector3 position = ViewEdgePosition(source->get_position());
    spawned = static_cast<QuorlEngine::GameObject*>(QuorlEngine::Object::Instantiate(prefab, position, source->get_rotation()));
    spawned->SendMessage(GameText<MascotSpawnedMethodText>(), nullptr, QuorlEngine::SendMessageOptions::DontRequireReceiver);
}

void RegisterMenuMascotClass(const char* image)
{
    using T = MenuMascot;
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, Content::Scripts::kNamespace, Content::FlowScripts::kMenuMascot)
        .Field<&T::spawned>("spawned")
        VAXO_METHODS(T, Perform, SpawnNearCamera);
}
}
