/*
 * Passes page changes, pulses and text refreshes on to the players' panels, skipping slots without
 * a player or panel. Most calls walk the joined list, whose entries are slot numbers, while the
 * busy check covers the whole player array. Nothing is kept here; each call reads GameState again.
 */
#include "Game/Modes/Common/ModePanels.h"

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Modes/Common/PlayerSlots.h"
#include "Platform/Vaxo/VaxoList.h"

namespace Game
{
namespace
{
constexpr int32_t kPersonPage = 4;
constexpr int32_t kComputerPage = 5;
constexpr int32_t kFilledSeatPage = 3;

PlayerPanel* PanelInSlot(int32_t slot)
{
    ICharacter* player = PlayerInSlot(slot);
    return player != nullptr ? PlayerPanel::Of(player->GetPanel()) : nullptr;
}

bool HasJoined(int32_t slot)
{
    VList<int32_t>* joined = Vaxo::Static<&GameState::joinedPlayers>();
    // A list that does not exist yet counts as nobody having joined.
    return joined != nullptr && joined->Contains(slot);
}

template<class Act>
void ForEachJoinedPanel(Act act)
{
    VList<int32_t>* joined = Vaxo::Static<&GameState::joinedPlayers>();
    for (int32_t i = 0; joined != nullptr && i < joined->get_Count(); ++i)
        if (PlayerPanel* panel = PanelInSlot(joined->get_Item(i)))
            act(PlayerInSlot(joined->get_Item(i)), panel);
}
}

bool ModePanels::AnyPanelBusy()
{
    VArrayOf<ICharacter*>* players = Vaxo::Static<&GameState::players>();
    for (int32_t slot = 0; players != nullptr && slot < players->length; ++slot)
        if (PlayerPanel* panel = PanelInSlot(slot); panel != nullptr && panel->IsBusy())
            return true;
    return false;
}

void ModePanels::ShowMatchPages()
{
    ForEachJoinedPanel([](ICharacter* player, PlayerPanel* panel) {
        // Page 4 passes this test too, so a repeated call keeps a person there. A computer seat
        // already on page 5 no longer matches page 3 and is left alone.
        if (player->IsPanelPageTwoOrFour())
            panel->ShowPage(kPersonPage);
        else if (panel->page == kFilledSeatPage)
            panel->SetPage(kComputerPage, false);
    });
    // This loop runs over all slots because the joined list cannot name the ones missing from it.
    for (int32_t slot = 0; slot < GameTuning::playerCount; ++slot)
        if (PlayerPanel* panel = PanelInSlot(slot); panel != nullptr && !HasJoined(slot))
            panel->ShowPage(0);
}

void ModePanels::PulseJoinedPanels()
{
    ForEachJoinedPanel([](ICharacter*, PlayerPanel* panel) { panel->SignalPulse(); });
}

void ModePanels::RefreshJoinedPanelTexts()
{
    ForEachJoinedPanel([](ICharacter*, PlayerPanel* panel) { panel->RefreshText(); });
}
}
