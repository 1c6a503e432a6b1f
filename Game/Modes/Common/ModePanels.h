#pragma once
#include <cstdint>

// What the mode controllers do with the players' panels: wait until none moves, bring the joined
// players' panels to their match page (a person's button sector, a computer seat's dimmed one)
// and fold the others away, and pulse or refresh the joined players' panels.
namespace Game
{
namespace ModePanels
{
// Whether any player's panel still slides or turns.
bool AnyPanelBusy();
// A person (panel on page 2) gets page 4, an automatically filled seat (page 3) page 5 without a
// slide; the panels of slots nobody joined fold away (page 0).
void ShowMatchPages();
void PulseJoinedPanels();
void RefreshJoinedPanelTexts();
}
}
