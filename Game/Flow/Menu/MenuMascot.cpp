#include "Game/Flow/Menu/MenuMascot.h"

#include "Game/Content/ContentNames.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameState.h"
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
constexpr float kMascotZ = -0.5f;
// The smallest arena's radius (two players): the mascot stands inside it whatever the count.
constexpr float kSmallestArenaRadius = 4.5f;
// Keeps the mascot's body (about a unit across) inside the rim.
constexpr float kRimInset = 0.9f;
}

void MenuMascot::Start()
{
    GameState::PlayRandomVoice();
    StartCoroutine(Perform());
}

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
    // The view's left edge lies past the arena's rim on every screen the game runs on, so the
    // mascot stands on the rim, where the lobby's view of the arena begins.
    if (QuorlEngine::Camera::get_main()->get_aspect() > kWideViewAspect || GameTuning::wideScreen)
        return QuorlEngine::Vector3 {kRimInset - kSmallestArenaRadius, position.y, kMascotZ};
    return position;
}

QuorlEngine::GameObject* MenuMascot::PlaceCopy(QuorlEngine::GameObject* prefab)
{
    QuorlEngine::Transform* source = prefab->get_transform();
    const QuorlEngine::Vector3 position = ViewEdgePosition(source->get_position());
    auto* copy = static_cast<QuorlEngine::GameObject*>(QuorlEngine::Object::Instantiate(prefab, position, source->get_rotation()));
    copy->SendMessage(GameText<MascotSpawnedMethodText>(), nullptr, QuorlEngine::SendMessageOptions::DontRequireReceiver);
    return copy;
}

void MenuMascot::SpawnNearCamera(QuorlEngine::GameObject* prefab) { spawned = PlaceCopy(prefab); }

void RegisterMenuMascotClass(const char* image)
{
    using T = MenuMascot;
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, Content::Scripts::kNamespace, Content::FlowScripts::kMenuMascot)
        .Field<&T::spawned>("spawned")
        VAXO_METHODS(T, Perform, SpawnNearCamera);
}
}
