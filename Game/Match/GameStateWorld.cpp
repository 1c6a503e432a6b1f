/*
 * Moves the arena's world one step and applies single actions to groups of players or panels.
 * UpdateWorld lets sprites, camera and menu go first, then runs the physics and corrects its
 * result at the floor. The group methods hand a small action to one of three walkers, over the
 * players, their panels or the joined players' panels, and the walkers skip empty slots and
 * missing panels. They all work on the static players array of the game state.
 */
#include "Game/Core/IPanelButton.h"
#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Menu/SceneRoot.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// The game state's late step, which moves the arena's world, and the helpers that address every
// player or every joined player's panel at once.
namespace Game
{
namespace
{
constexpr int32_t kSweepAxisX = 0;

// Empty slots are passed over, so an action can use its player without a null test. The slot
// number goes along for actions that address the player by slot.
template<class Action>
void ForEveryPlayer(Action action)
{
    VArrayOf<ICharacter*>* players = GameState::players;
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(players); ++slot)
        if (ICharacter* player = Vaxo::ArrayAt<ICharacter*>(players, slot))
            action(slot, player);
}

IPanelButton* PanelOf(ICharacter* player)
{
    // Null covers both a player without a panel and, through the interface cast, a panel that is
    // no IPanelButton; the walkers below skip either.
    VObject* panel = player->GetPanel();
    return panel != nullptr ? Vaxo::AsInterface<IPanelButton>(panel) : nullptr;
}

template<class Action>
void ForEveryPanel(Action action)
{
    ForEveryPlayer([&](int32_t, ICharacter* player) {
        if (IPanelButton* panel = PanelOf(player))
            action(player, panel);
    });
}

template<class Action>
void ForEveryJoinedPanel(Action action)
{
    // Before the first match reset there is no list: nobody has joined.
    VList<int32_t>* joined = GameState::joinedPlayers;
    for (int32_t index = 0; joined != nullptr && index < joined->get_Count(); ++index)
    {
        // The list holds slot numbers, not players, so each entry is looked up in the players
        // array, and the action follows the order of the list.
        ICharacter* player = Vaxo::ArrayAt<ICharacter*>(GameState::players, joined->get_Item(index));
        if (player == nullptr)
            continue;
        if (IPanelButton* panel = PanelOf(player))
            action(player, panel);
    }
}

// Bodies on the arena stand on its floor; outside its radius (in three dimensions, so a body
// that has sunk far enough is let go) they keep falling.
void HoldBodiesOnFloor(SpriteLayer* layer)
{
    // Compared with squared lengths, which spares a square root for each body.
    const float radiusSquared = GameTuning::arenaSize * GameTuning::arenaSize;
    SpriteRecord* const sprites = VArrayElements<SpriteRecord>(layer->sprites);
    const int32_t* const active = VArrayElements<int32_t>(layer->activeList);
    for (int32_t index = 0; index < layer->activeCount; ++index)
    {
        // The active list holds indices into the sprite array, so only the first activeCount
        // entries are followed and unused records are not touched.
        SpriteRecord& sprite = sprites[active[index]];
        // With an arena size of 10 the limit is 100: a body at (6, -1, 6) has 73 and is put back
        // on the floor, while one at (6, -9, 6) has 153 and is left to fall.
        if (!sprite.hasBody || sprite.position.get_sqrMagnitude() >= radiusSquared)
            continue;
        sprite.position.y = 0.0f;
        // The downward speed goes too; otherwise it would carry over into the next physics step
        // and push the body under the floor again.
        sprite.velocity.y = 0.0f;
    }
}
}

void GameState::UpdateWorld()
{
    worldSprites->Update();
    // The rig is made by the game state's start; until that has run there is no camera to move.
    if (cameraRig != nullptr)
        cameraRig->Update();
    RunMenu(kMenuWorldStepPhase);
    SpritePhysics::Step(worldSprites, kSweepAxisX, GameTuning::frameStep);
    // Must follow the physics step, whose movement it corrects; run before it, bodies could end
    // the update below the floor.
    HoldBodiesOnFloor(worldSprites);
    StepLayerFade();
}

void GameState::RemovePlayers()
{
    ForEveryPlayer([](int32_t slot, ICharacter*) { RemovePlayer(slot); });
}

void GameState::RemovePlayer(int32_t slot)
{
    // The slot must hold a player, as there is no null test here; RemovePlayers ensures it by
    // walking only the filled slots.
    ICharacter* player = Vaxo::ArrayAt<ICharacter*>(players, slot);
    player->SetPowered(false, false);
    player->SetEnlarged(false);
    player->Despawn();
}

void GameState::ClearPlayerMarks()
{
    // Undoes the same two marks as RemovePlayer but leaves the player in the arena.
    ForEveryPlayer([](int32_t, ICharacter* player) {
        player->SetPowered(false, false);
        player->SetEnlarged(false);
    });
}

void GameState::MarkModeFivePlayer(int32_t slot)
{
    // An empty slot is ignored.
    if (ICharacter* player = PlayerAt(slot); player != nullptr)
        player->SetPowered(true, true);
}

void GameState::FreezeAll()
{
    ForEveryPlayer([](int32_t, ICharacter* player) { player->Freeze(); });
}

void GameState::UnfreezeAll()
{
    ForEveryPlayer([](int32_t, ICharacter* player) { player->Unfreeze(); });
}

void GameState::StunAll()
{
    ForEveryPlayer([](int32_t, ICharacter* player) { player->Stun(0); });
}

void GameState::SetSpawnedBrightness(float value)
{
    ForEveryPlayer([value](int32_t slot, ICharacter* player) {
        // Players not spawned keep the brightness they have.
        if (player->IsSpawned())
            SetPlayerBrightness(slot, value);
    });
}

void GameState::FlashSpawned(float target)
{
    ForEveryPlayer([target](int32_t slot, ICharacter* player) {
        if (player->IsSpawned())
            FlashPlayer(slot, target);
    });
}

// Needs a filled slot, which SetSpawnedBrightness guarantees for its own calls.
void GameState::SetPlayerBrightness(int32_t slot, float value) { Vaxo::ArrayAt<ICharacter*>(players, slot)->SetBrightness(value); }

void GameState::FlashPlayer(int32_t slot, float target) { Vaxo::ArrayAt<ICharacter*>(players, slot)->StartFlash(target); }

void GameState::ResetAllPanels()
{
    ForEveryPanel([](ICharacter*, IPanelButton* panel) { panel->SwitchAutoPlayerOff(); });
}

void GameState::DisarmAllPanels()
{
    ForEveryPanel([](ICharacter*, IPanelButton* panel) { panel->Disarm(); });
}

void GameState::SwitchAllPanelsOn()
{
    ForEveryPanel([](ICharacter*, IPanelButton* panel) { panel->SwitchAutoPlayerOn(); });
}

void GameState::RefreshJoinedPanels()
{
    ForEveryJoinedPanel([](ICharacter* player, IPanelButton* panel) {
        // The page decides which of two switches is thrown: arming on page two or four, the auto
        // player on the others. RestoreJoinedPanels undoes this by the page shown when it is
        // called, so the two match only if the page has not moved between those groups meanwhile.
        if (player->IsPanelPageTwoOrFour())
            panel->Arm();
        else
            panel->SwitchAutoPlayerOn();
    });
}

void GameState::RestoreJoinedPanels()
{
    ForEveryJoinedPanel([](ICharacter* player, IPanelButton* panel) {
        if (player->IsPanelPageTwoOrFour())
            panel->Disarm();
        else
            panel->SwitchAutoPlayerOff();
    });
}
}
