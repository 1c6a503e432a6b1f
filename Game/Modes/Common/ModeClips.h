#pragma once
#include "Game/Core/GameState.h"

// Which of the game state's loaded clips the mode states play for each of their cues.
namespace Game::ModeClips
{
inline QuorlEngine::AudioClip* Warning() { return GameState::modeClipG; }
inline QuorlEngine::AudioClip* TwentySecondsLeft() { return GameState::modeClipH; }
inline QuorlEngine::AudioClip* TenSecondsLeft() { return GameState::modeClipI; }
inline QuorlEngine::AudioClip* TimeUp() { return GameState::modeClipJ; }
inline QuorlEngine::AudioClip* Countdown() { return GameState::modeClipK; }
inline QuorlEngine::AudioClip* PlayStart() { return GameState::startClip; }
// Mode 13: one player is left standing.
inline QuorlEngine::AudioClip* LastStanding() { return GameState::modeClipL; }
// The game's announcement by its number: none before the first, the third's from then on.
inline QuorlEngine::AudioClip* RoundAnnouncement(int32_t round)
{
    if (round < 1)
        return nullptr;
    return round == 1 ? GameState::modeClipA : round == 2 ? GameState::modeClipB : GameState::modeClipC;
}
}
