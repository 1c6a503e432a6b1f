#include "Tools/DemoBundle/CharacterDemo.h"

#include "Game/Content/ContentNames.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/AudioClip.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Resources.h"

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
constexpr int32_t kSoundGroups = 5;
constexpr int32_t kPlayerSlots = 4;

// Stand-ins where the loading state would put the match's clips: no player clips, and every
// impact sound the one clip.
void FillMissingSounds(QuorlEngine::AudioClip* impact)
{
    using S = GameState;
    for (VArrayOf<QuorlEngine::AudioClip*>** clips :
         {&S::playerClipsX1, &S::playerClipsY1, &S::playerClipsX1Alt, &S::playerClipsY1Alt, &S::playerClipsX2, &S::playerClipsY2, &S::playerClipsX3,
          &S::playerClipsY3, &S::playerClipsX4, &S::playerClipsY4, &S::playerClipsX5, &S::playerClipsY5, &S::playerClipsX6, &S::playerClipsY6})
    {
        if (*clips == nullptr)
            *clips = Vaxo::NewArrayOf<QuorlEngine::AudioClip*>(kPlayerSlots);
    }
    VList<VList<QuorlEngine::AudioClip*>*>* groups = S::themeSoundsDefault;
    while (groups->get_Count() < kSoundGroups)
    {
        VList<QuorlEngine::AudioClip*>* takes = Vaxo::NewList<QuorlEngine::AudioClip*>();
        for (int32_t take = 0; take < Game::GameAudio::kThemedVariants; ++take)
            takes->Add(impact);
        groups->Add(takes);
    }
}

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
        FillMissingSounds(impactClip);
        GameState::characterModelPrefab =
            QuorlEngine::Resources::Load<QuorlEngine::GameObject>(Vaxo::NewStringUtf8(Content::Prefabs::kCharacterModel));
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
