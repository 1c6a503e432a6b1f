#pragma once
#include <cstdint>

#include "Game/Services/SaveData.h"
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
struct AudioClip;
}

// The steps the standings and the ranking screens take alike when a game ends: they open over a
// stopped arena, play the results music, and leave by a choice.
namespace Game
{
struct ActionButton;
struct ButtonWidget;
struct WorldObject;

// The world object (answered, none if the arena has none) can no longer be picked up, the world
// hears the results open, and the screen listens on the channel.
WorldObject* OpenResultsScreen(VObject* screen, int32_t channel);
// A person's panel stops taking presses, a computer's player lets go of its button, every player
// leaves play and the world object hides.
void TakePlayersToResults(WorldObject* worldObject);
// The results jingle (its second form or not) and the screen's music; unless modifier 1 is on, the
// music cue reaches the channel after the delay; the players' own sources fall silent.
void PlayResultsMusic(bool secondJingle, QuorlEngine::AudioClip* music, int32_t channel, float cueDelay);
// The world object's corner game stops and, with the bus trace on, the log names the screen.
void FinishOpeningResults(WorldObject* worldObject, const char* family, const char* role);
// A choice is taken: the back key is freed and the markers shrink away, the scene fades out, the
// button hides and the command goes to the mode after half a second.
void LeaveResultsScreen(ServiceCallback*& backKeyAction, ActionButton* leftMarker, ActionButton* rightMarker, ButtonWidget* button,
                        VString* command);
}
