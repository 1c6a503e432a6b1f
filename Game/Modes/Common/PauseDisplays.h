#pragma once
#include "ScriptingAPI/Vectors.h"

// The round pause buttons of the mode states (the lead-in's pause buttons and the playing
// state's time displays): made on the game state's screen layer, placed, shrunk away when a pause
// is asked for, and freed with their state.
namespace Game
{
struct CaptionButton;

// A new pause button at the screen's centre.
CaptionButton* NewPauseDisplay();
void PlacePauseDisplay(CaptionButton* display, QuorlEngine::Vector3 rotation, QuorlEngine::Vector3 position);
// A pause display at a side edge of the screen (side -1 the left, 1 the right), turned a quarter
// towards the player on that side.
CaptionButton* NewEdgeDisplay(float side);
// The bounce from nothing to full size with which the lead-in shows its buttons.
void BouncePauseDisplayIn(CaptionButton* display);
void ShrinkPauseDisplay(CaptionButton* display);
// Frees the display's sprite; a null display is skipped.
void FreePauseDisplay(CaptionButton* display);
}
