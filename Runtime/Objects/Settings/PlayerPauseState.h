#pragma once

// The player's pause state: running frames normally, paused (audio paused, frames still run), or
// deeply paused (frames skipped by the shell, cursor released, time restarted on resume; also the
// state during shutdown).
enum PlayerPauseState : int
{
    kPlayerRunning = 0,
    kPlayerPaused = 1,
    kPlayerDeepPaused = 2,
};

int GetPlayerPauseState();
// Refuses deep pause -> paused; does nothing before the build settings are loaded. With notify,
// a change to running or deeply paused is announced to the application-pause listeners.
void SetPlayerPauseState(int state, bool notify);
// Stores the state without any of the above (shutdown).
void StorePlayerPauseState(int state);

// Sends OnApplicationFocus to every active game object once the build settings are loaded.
void SendApplicationFocusMessage(bool focused);
