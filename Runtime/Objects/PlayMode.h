#pragma once

// Whether the game runs (as opposed to editing). Always true in the player; modules test it to
// take the running-game path. Safe to read from any thread.
bool IsPlayModeActive();
