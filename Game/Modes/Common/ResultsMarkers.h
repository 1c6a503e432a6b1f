#pragma once
#include "Game/Flow/Widgets/ActionButton.h"
#include "Game/Services/SaveData.h"
#include "ScriptingAPI/Vectors.h"

// The choice screens of a paused or finished game (pause, standings, ranking): their exit markers, each an action button on the game
// state's screen layer in the markers' colour, turned and placed at a screen edge, that springs in;
// shrunk away once a choice is taken; and the back key bound to a marker's tap while it is shown.
namespace Game
{
struct ButtonWidget;

ActionButton* NewEdgeMarker(VString* command, QuorlEngine::Vector3 rotation, QuorlEngine::Vector3 position);
void ShrinkMarkerAway(ActionButton* marker, float delay);
// A back-key action that taps the marker, added to the back-key handler.
ServiceCallback* BindBackKeyToMarker(ActionButton* marker);
// Removes the action from the back-key handler; nothing for no action.
void UnbindBackKey(ServiceCallback*& action);
// When a choice is taken: the back key is freed and the markers that exist shrink away.
void ShrinkChoices(ServiceCallback*& backKeyAction, ActionButton* leftMarker, ActionButton* rightMarker, float delay);
// With the bus trace on, the log shows the screen's family and role when it opens.
void TraceChoiceScreen(const char* family, const char* role);
// Takes a choice screen down when its state is left: the back key, the screen's bus listening,
// the markers that exist and the button's sprite (freeing it takes the button away).
void TakeDownChoiceScreen(VObject* screen, ServiceCallback*& backKeyAction, ActionButton* leftMarker, ActionButton* rightMarker,
                          ButtonWidget* button);
}
