#pragma once

// The six game-mode families run the same classes; a family is a traits struct (FamilyOf, given the
// family's flags class, namespace and FamilySteps) whose entries are the few steps in which the
// families differ:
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
#include <cstddef>

namespace Game
{
// The steps a family takes in its own way; a step left out is not taken.
struct FamilySteps
{
    bool hopsWorldObject = false;
    bool playsStartCue = false;
    bool singleGame = false;
    bool awardsLeader = false;
    bool pausesTimers = false;
    bool cornerGame = false;
    bool remainingBeforeAdd = false;
    bool hasVisitor = false;
};

// A script namespace held as a template argument.
template<std::size_t N>
struct FamilyNamespace
{
    constexpr FamilyNamespace(const char (&name)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = name[i];
    }
    char text[N] {};
};

template<class TFlags, FamilyNamespace Namespace, FamilySteps Steps>
struct FamilyOf
{
    using Flags = TFlags;
    static constexpr const char* kNamespace = Namespace.text;
    static constexpr bool kHopsWorldObject = Steps.hopsWorldObject;
    static constexpr bool kPlaysStartCue = Steps.playsStartCue;
    static constexpr bool kSingleGame = Steps.singleGame;
    static constexpr bool kAwardsLeader = Steps.awardsLeader;
    static constexpr bool kPausesTimers = Steps.pausesTimers;
    static constexpr bool kCornerGame = Steps.cornerGame;
    static constexpr bool kRemainingBeforeAdd = Steps.remainingBeforeAdd;
    static constexpr bool kHasVisitor = Steps.hasVisitor;
};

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
