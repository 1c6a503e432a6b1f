#pragma once
#include "Game/Screens/ActionButton.h"
#include "Game/Services/SaveData.h"
#include "ScriptingAPI/Vectors.h"

// The exit markers of the pause and results screens: an action button on the game state's
// screen layer in the markers' colour, turned and placed at a screen edge, that springs in;
// shrunk away once a choice is taken; and the back key bound to a marker's tap while it is shown.
namespace Game
{
ActionButton* NewEdgeMarker(VString* command, QuorlEngine::Vector3 rotation, QuorlEngine::Vector3 position);
void ShrinkMarkerAway(ActionButton* marker, float delay);
// A back-key action that taps the marker, added to the back-key handler.
ServiceCallback* BindBackKeyToMarker(ActionButton* marker);
// Removes the action from the back-key handler; nothing for no action.
void UnbindBackKey(ServiceCallback*& action);
}
