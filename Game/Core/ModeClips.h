#pragma once
#include "Game/Core/GameState.h"

// Which of the game state's loaded clips the mode states play for each of their cues.
namespace Game::ModeClips
{
inline QuorlEngine::AudioClip* Warning() { return Vaxo::Static<&GameState::modeClipG>(); }
inline QuorlEngine::AudioClip* TwentySecondsLeft() { return Vaxo::Static<&GameState::modeClipH>(); }
inline QuorlEngine::AudioClip* TenSecondsLeft() { return Vaxo::Static<&GameState::modeClipI>(); }
inline QuorlEngine::AudioClip* TimeUp() { return Vaxo::Static<&GameState::modeClipJ>(); }
inline QuorlEngine::AudioClip* Countdown() { return Vaxo::Static<&GameState::modeClipK>(); }
inline QuorlEngine::AudioClip* PlayStart() { return Vaxo::Static<&GameState::startClip>(); }
// The continue and next-game choices of the pause and standings screens.
inline QuorlEngine::AudioClip* Confirm() { return Vaxo::Static<&GameState::modeClipD>(); }
// The standings screen's two alternating reveal clips and its music (the jingles are the game
// state's results jingles).
inline QuorlEngine::AudioClip* RevealA() { return Vaxo::Static<&GameState::modeClipE>(); }
inline QuorlEngine::AudioClip* RevealB() { return Vaxo::Static<&GameState::modeClipF>(); }
inline QuorlEngine::AudioClip* StandingsMusic() { return Vaxo::Static<&GameState::musicExtra>(); }
// The final ranking's three fanfares and its music.
inline QuorlEngine::AudioClip* FanfareA() { return Vaxo::Static<&GameState::cueTrioA>(); }
inline QuorlEngine::AudioClip* FanfareB() { return Vaxo::Static<&GameState::cueTrioB>(); }
inline QuorlEngine::AudioClip* FanfareC() { return Vaxo::Static<&GameState::cueTrioC>(); }
inline QuorlEngine::AudioClip* RankingMusic() { return Vaxo::Static<&GameState::musicDefault>(); }
// Mode 13: one player is left standing.
inline QuorlEngine::AudioClip* LastStanding() { return Vaxo::Static<&GameState::modeClipL>(); }
// Mode 5: the world object's corner run has made its last jump and waits to be caught.
inline QuorlEngine::AudioClip* CornerRunFinish() { return Vaxo::Static<&GameState::modeClipM>(); }
// The game's announcement by its number: none before the first, the third's from then on.
inline QuorlEngine::AudioClip* RoundAnnouncement(int32_t round)
{
    if (round < 1)
        return nullptr;
    return round == 1 ? Vaxo::Static<&GameState::modeClipA>() : round == 2 ? Vaxo::Static<&GameState::modeClipB>() : Vaxo::Static<&GameState::modeClipC>();
}
}
