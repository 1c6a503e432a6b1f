#pragma once

// Lists the script images of every process that runs or builds the game: the engine's, then
// "Game-firstpass.dll", then "Game.dll", in the order the MonoManager names them.
void AddGameScriptImageRegistrations();
