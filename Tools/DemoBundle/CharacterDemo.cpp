#include "Tools/DemoBundle/CharacterDemo.h"

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Debug.h"
#include "Tools/DemoBundle/DemoMatchAssets.h"

using namespace Vaxo::Literals;
using Game::GameState;
using QuorlEngine::Vector3;

namespace
{
// Half the distance between the two, on a line across the player camera's view.
constexpr float kApart = 2.0f;
constexpr float kDepth = 40.0f;
// The arena's edge, beyond both: a character past it falls out at once.
constexpr float kArenaSize = 50.0f;
// Position units per thirtieth of a second, a strong dash that the ground's friction slows.
constexpr float kSlideSpeed = 0.5f;

Game::Character* PlaceCharacter(int32_t type, float x, float yaw)
{
    Game::Character* character = Game::Character::New(nullptr, GameState::worldSprites, type);
    character->SpawnAt(Vector3 {x, 0.0f, kDepth}, yaw);
    // The arena's floor holds the characters up; here nothing pulls them out of its plane.
    GameState::worldSprites->Record(character->spriteId).useGravity = false;
    return character;
}

void LogFirstContact(Game::Character* character, bool& logged)
{
    if (logged || character->lastHitBy < 0)
        return;
    logged = true;
    QuorlEngine::Debug::Log(Vaxo::Format(u"CharacterDemo: character {0} hit by {1}: level {2}, speed after the push {3}"_vs, character->GetPlayerIndex(),
                                         character->lastHitBy, character->GetHitLevel(), character->motion->current.velocity.get_magnitude()));
}
}

void Demo::CharacterDemo::Update()
{
    if (first == nullptr)
    {
        if (GameState::worldSprites == nullptr)
            return;
        Game::GameTuning::ResetDefaults();
        Game::GameTuning::arenaSize = kArenaSize;
        FillMissingMatchAssets(impactClip);
        first = PlaceCharacter(0, -kApart, 90.0f);
        second = PlaceCharacter(1, kApart, -90.0f);
        first->AddPush(Vector3 {kSlideSpeed, 0.0f, 0.0f});
        QuorlEngine::Debug::Log(u"CharacterDemo: two characters face each other, the first slides towards the second"_vs);
        return;
    }
    GameState::worldSprites->Update();
    Game::SpritePhysics::Step(GameState::worldSprites, 0, Game::GameTuning::frameStep);
    LogFirstContact(first, firstLogged);
    LogFirstContact(second, secondLogged);
}

void Demo::RegisterCharacterDemo(const char* image)
{
    using D = CharacterDemo;
    Vaxo::Class<D, QuorlEngine::MonoBehaviour>(image, "Demo", "CharacterDemo")
        .Field<&D::impactClip>("impactClip")
        .Field<&D::first>("first", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::second>("second", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::firstLogged>("firstLogged", kVFieldAttrPrivate)
        .NonSerialized()
        .Field<&D::secondLogged>("secondLogged", kVFieldAttrPrivate)
        .NonSerialized();
}
