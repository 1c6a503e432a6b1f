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
// The continue and next-game choices of the pause and standings screens.
inline QuorlEngine::AudioClip* Confirm() { return GameState::modeClipD; }
// The standings screen's two alternating reveal clips and its music (the jingles are the game
// state's results jingles).
inline QuorlEngine::AudioClip* RevealA() { return GameState::modeClipE; }
inline QuorlEngine::AudioClip* RevealB() { return GameState::modeClipF; }
inline QuorlEngine::AudioClip* StandingsMusic() { return GameState::musicExtra; }
// The final ranking's three fanfares and its music.
inline QuorlEngine::AudioClip* FanfareA() { return GameState::cueTrioA; }
inline QuorlEngine::AudioClip* FanfareB() { return GameState::cueTrioB; }
inline QuorlEngine::AudioClip* FanfareC() { return GameState::cueTrioC; }
inline QuorlEngine::AudioClip* RankingMusic() { return GameState::musicDefault; }
// Mode 13: one player is left standing.
inline QuorlEngine::AudioClip* LastStanding() { return GameState::modeClipL; }
// Mode 5: the world object's corner run has made its last jump and waits to be caught.
inline QuorlEngine::AudioClip* CornerRunFinish() { return GameState::modeClipM; }
// The game's announcement by its number: none before the first, the third's from then on.
inline QuorlEngine::AudioClip* RoundAnnouncement(int32_t round)
{
    if (round < 1)
        return nullptr;
    return round == 1 ? GameState::modeClipA : round == 2 ? GameState::modeClipB : GameState::modeClipC;
}
}
