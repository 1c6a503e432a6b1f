/*
 * Puts a roaming actor into the arena once the target-out event is raised, and steers it to player
 * 0. Start subscribes, OnTargetOut creates and places the actor, and Update, idle until then,
 * re-aims it each frame until it has a target. Two flags keep the touch and the mark to one log
 * line each.
 */
#include "Tools/DemoBundle/RoamingActorDemo.h"

#include "Game/Characters/ArenaTarget.h"
#include "Game/Core/ICharacter.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"

using namespace Vaxo::Literals;

namespace
{
using Game::GameState;
using QuorlEngine::Vector3;

// It appears on the far side of the arena's middle from player 0.
constexpr float kAppearDistance = 2.0f;

void Log(VString* text) { QuorlEngine::Debug::Log(text); }

Game::ICharacter* PlayerZero() { return GameState::PlayerAt(0); }

// Drops the height, so directions and distances are taken on the ground: (3, 5, 4) becomes (3, 0,
// 4).
Vector3 Flat(Vector3 point) { return Vector3 {point.x, 0.0f, point.z}; }
}

void Demo::RoamingActorDemo::Start()
{
    // Kept in a field because OnDestroy has to hand the same delegate back to the event.
    targetOut = Vaxo::Bind<VAction<>, &RoamingActorDemo::OnTargetOut>(this);
    Game::ArenaTarget::add_TargetOut(targetOut);
}

void Demo::RoamingActorDemo::OnTargetOut()
{
    Game::ICharacter* player = PlayerZero();
    const Vector3 at = Flat(player->GetPosition());
    // A player at (3, 0, 4) has the direction (0.6, 0, 0.8), so the actor starts at (-1.2, 0,
    // -1.6). A player exactly in the middle gives no direction to normalize, hence the fixed point
    // on the z axis.
    const Vector3 from = at.get_sqrMagnitude() > 0.0f ? at.get_normalized() * -kAppearDistance : Vector3 {0.0f, 0.0f, kAppearDistance};
    actor = Game::RoamingActor::New(nullptr, GameState::worldSprites, 0, Game::RoamingActor::kMarkingKind);
    actor->Spawn(from.x, 0.0f, from.z, 0.0f);
    Log(Vaxo::Format(u"RoamingActorDemo: a roaming actor of kind 0 appears at ({0:F2}, {1:F2}) and walks to player 0 at ({2:F2}, {3:F2})"_vs, from.x, from.z,
                     at.x, at.z));
}

void Demo::RoamingActorDemo::Update()
{
    if (actor == nullptr)
        return;
    Game::ICharacter* player = PlayerZero();
    // Player 0 turns where it stands; the actor heads for where it is now, until it has touched it.
    if (actor->target == nullptr)
        actor->WalkTo(Flat(player->GetPosition()));
    // Reads the target again after the WalkTo above, so a target set in the meantime is logged in
    // this same frame.
    if (!touchLogged && actor->target != nullptr)
    {
        touchLogged = true;
        Log(Vaxo::Format(u"RoamingActorDemo: the actor touches player {0} at ({1:F2}, {2:F2}) and stops"_vs, actor->target->GetPlayerIndex(),
                         actor->position.x, actor->position.z));
    }
    // Does not depend on the touch: it looks at the player and is reached as soon as the actor
    // exists.
    if (!markLogged && player->IsEnlarged())
    {
        markLogged = true;
        Log(u"RoamingActorDemo: player 0 is marked: its character grows"_vs);
    }
}

void Demo::RoamingActorDemo::OnDestroy()
{
    // The event is static and would go on holding this script's handler. A null delegate means
    // Start never ran, so there is nothing to remove.
    if (targetOut != nullptr)
        Game::ArenaTarget::remove_TargetOut(targetOut);
    if (actor != nullptr)
        Game::MessageDispatcher::RemoveListener(actor);
}

void Demo::RegisterRoamingActorDemo(const char* image)
{
    using D = RoamingActorDemo;
    // The fields are run-time state that Start, OnTargetOut and Update fill in, so none is
    // serialized.
    Vaxo::Class<D, QuorlEngine::MonoBehaviour>(image, "Demo", "RoamingActorDemo")
        .Field<&D::actor>("actor", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::targetOut>("targetOut", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::touchLogged>("touchLogged", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::markLogged>("markLogged", kVFieldAttrPrivate)
        .NonSerialized()
        .Method<&D::OnTargetOut>("OnTargetOut");
}
