#include <iterator>

#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Characters/PlayerPanel.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// What the pause, standings and ranking screens ask of the game state when a game or the match
// ends: the scene fades away, the panels slide off, the players' music layers go quiet, the
// results jingles, and the world object comes to rest beside the winner.
namespace Game
{
namespace
{
// The world object beside a winner faces the arena's centre from the winner's corner.
constexpr float kCornerHeadings[] = {135.0f, -135.0f, 45.0f, -45.0f};
// Any slot past the corners faces as the last corner does.
constexpr float kOtherSlotHeading = -45.0f;
}

void GameState::FadeOutScene()
{
    HideArena();
    if (worldObject != nullptr)
        worldObject->Hide();
}

void GameState::SlideOutPanels()
{
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(players); ++slot)
        if (ICharacter* player = PlayerAt(slot))
            if (auto* panel = static_cast<PlayerPanel*>(Vaxo::IsInstance(player->GetPanel(), VClassOf<PlayerPanel>::Get())))
                panel->SlideOutCurrent();
}

// A panel of another class is a set-up fault: the cast raises it.
void GameState::ReshowAllPanels()
{
    for (int32_t slot = 0; slot < Vaxo::ArrayLength(players); ++slot)
        if (ICharacter* player = PlayerAt(slot))
            if (PlayerPanel* panel = PlayerPanel::CastFrom(player->GetPanel()))
                panel->ReshowPage();
}

// The common layer stops with the first bank, so that no layer of the match sounds under the
// results' music.
void GameState::SilencePlayerSources()
{
    bool firstBank = true;
    for (VArrayOf<QuorlEngine::AudioSource*>* bank : {Vaxo::Static<&GameAudio::playerChannelsA>(), Vaxo::Static<&GameAudio::playerChannelsB>(), Vaxo::Static<&GameAudio::playerChannelsC>()})
    {
        for (int32_t slot = 0; slot < Vaxo::ArrayLength(bank); ++slot)
            GameAudio::StopSource(GameAudio::PlayerSource(bank, slot));
        if (firstBank)
            GameAudio::StopChannel(GameText<Layer5ChannelName>());
        firstBank = false;
    }
}

void GameState::PlayResultsJingle(bool loop, bool second)
{
    GameAudio::PlayOnChannel(GameText<LoopChannelName>(), second ? stingerB : stingerA, loop, 1.0f);
}

void GameState::PlaceWorldObjectAt(int32_t slot, float x, float y, float z)
{
    const bool corner = slot >= 0 && slot < static_cast<int32_t>(std::size(kCornerHeadings));
    worldObject->PlaceAt(x, y, z, corner ? kCornerHeadings[slot] : kOtherSlotHeading);
    worldObject->Reveal();
}
}
