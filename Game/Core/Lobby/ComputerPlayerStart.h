#pragma once

// The lobby's part of the switch "-game-computer-players" (PlaySwitches.h): a moment after the
// lobby opens it presses its own start, as a person would.
namespace Game::Lobby
{
// Posts the start button's click to the lobby when the switch is on the command line.
void StartWithComputerPlayersWhenAsked();
}
