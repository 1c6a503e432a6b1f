/*
 * Stands four props up when a match starts and takes them down when it ends, as long as the
 * feature is enabled. EnsureInstance makes the component that owns the list; Enable and Disable
 * hook and unhook static handlers, which reach that component through the instance. A start
 * without an instance therefore spawns nothing. The installed flag makes repeated calls to Enable
 * or Disable harmless.
 */
#include "Game/Flow/Arena/ThemeProps.h"

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Services/CommandEventRelay.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Resources.h"

namespace Game
{
using QuorlEngine::Vector3;

// Registered as the constructor, so the list exists before Spawn or Clear can touch it.
void ThemeProps::Init() { props = Vaxo::NewList<ModelSprite*>(); }

void ThemeProps::EnsureInstance()
{
    if (QuorlEngine::Object::op_Implicit(instance))
        return;
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(GameText<ThemePropsNameText>());
    instance = holder->AddComponent<ThemeProps>();
}

// The handler is bound to a static method without a target. Unhook asks for it anew instead of
// keeping the one that was added, so removal relies on handlers for the same method comparing
// equal.
ServiceCallback* ThemeProps::SpawnHandler()
{
    return Vaxo::Bind<ServiceCallback, &ThemeProps::SpawnIfInstalled>(nullptr);
}

ServiceCallback* ThemeProps::ClearHandler()
{
    return Vaxo::Bind<ServiceCallback, &ThemeProps::ClearAll>(nullptr);
}

void ThemeProps::Unhook()
{
    SaveData::remove_MatchStarted(SpawnHandler());
    SaveData::remove_ModeActionRaised(ClearHandler());
    CommandEventRelay::remove_CommandReceived(ClearHandler());
}

void ThemeProps::Enable()
{
    if (installed)
        return;
    installed = true;
    // Unhooking before adding ensures that each event holds the handler once.
    Unhook();
    SaveData::add_MatchStarted(SpawnHandler());
    SaveData::add_ModeActionRaised(ClearHandler());
    CommandEventRelay::add_CommandReceived(ClearHandler());
}

void ThemeProps::Disable()
{
    if (!installed)
        return;
    installed = false;
    Unhook();
    // Props still standing are taken down here, since no end-of-match event reaches the class
    // after Unhook.
    ClearAll();
}

void ThemeProps::SpawnIfInstalled()
{
    if (installed && QuorlEngine::Object::op_Implicit(instance))
        instance->Spawn();
}

void ThemeProps::ClearAll()
{
    if (QuorlEngine::Object::op_Implicit(instance))
        instance->Clear();
}

// Facing the centre from just inside the edge, one to each side of the two axes.
void ThemeProps::Spawn()
{
    Clear();
    auto* prefab = static_cast<QuorlEngine::GameObject*>(
        Vaxo::IsInstance(QuorlEngine::Resources::Load(Vaxo::NewStringUtf8(Content::Flow::kBumperProp)), VClassOf<QuorlEngine::GameObject>::Get()));
    // The size is read at spawn time, so a later change does not move standing props. With a size
    // of 8, d is 7.75 and the first prop stands at (7.75, 0.5, -0.5).
    const float d = GameTuning::arenaSize - kEdgeInset;
    const Vector3 spots[kPropCount] = {{d, kHeight, -kSideOffset}, {-d, kHeight, kSideOffset}, {kSideOffset, kHeight, d}, {-kSideOffset, kHeight, -d}};
    // The game state owns the world's sprites.
    for (const Vector3& spot : spots)
        props->Add(ModelSprite::Create(GameState::get_Instance(), Vaxo::Static<&GameState::worldSprites>(), prefab, spot));
    if (MessageDispatcher::traceDeliveries)
        QuorlEngine::Debug::Log(GameText<ThemePropsStandLogText>());
}

void ThemeProps::Clear()
{
    // Each prop is freed before the list forgets it; emptying the list alone would leave the
    // sprites and models in the arena.
    for (int32_t i = props->get_Count() - 1; i >= 0; --i)
        props->get_Item(i)->Free();
    props->Clear();
}

void RegisterThemePropsClass(const char* image)
{
    using T = ThemeProps;
    Vaxo::Class<T, QuorlEngine::MonoBehaviour>(image, "Game", "ThemeProps")
        .Field<&T::props>("props")
        VAXO_STATIC_FIELDS(T, instance, installed)
        .Constructor<&T::Init>()
        VAXO_METHODS(T, EnsureInstance, Enable, Disable, SpawnIfInstalled, ClearAll, Spawn, Clear);
}
}
