#pragma once

// The six game-mode families run the same classes; a family is a traits struct whose entries are
// the few steps in which the families differ:
//   Flags             the family's ModeFlags class
//   kNamespace        the script namespace the family's classes are declared in
//   kHopsWorldObject  the lead-in moves the world object to random points during the countdown
//   kPlaysStartCue    a game starts with the play-start clip and the world object shown
//   kSingleGame       the match is one game: every game ends in the final ranking
//   kAwardsLeader     the carrier of the world object earns 1000 every second of play
//   kPausesTimers     a pause pauses every countdown timer, and the pick-up spawner runs
//   kCornerGame       the corner game of mode 5 and the random prop cues
//   kRemainingBeforeAdd  the time display shows the remaining seconds before the second is added
//   kHasVisitor       a visitor comes into the game every 12 to 16 s through a portal
// The templates below take a family and are instantiated once per family (ModeClasses.cpp).
namespace Game
{
template<class Family>
struct ModeDirectorOf;
template<class Family>
struct PlayingStateOf;
template<class Family>
struct ModeControllerOf;
template<class Family>
struct PauseStateOf;
template<class Family>
struct StandingsStateOf;
template<class Family>
struct RankingStateOf;
}
