#pragma once
#include "Runtime/Objects/IIMGUI.h"

// The immediate-mode GUI module: script components with OnGUI join its GUI manager, which the
// player loop's input hook and each display's repaint hook drive.
class IMGUIModule final : public IIMGUI
{
public:
    void AddGUIScript(BehaviourListNode& node) override;
    ManagedClassPtr GetGUIStyleClass() override;
    ScriptCommandFunction GetGUIStyleCommand(uint8_t backend, bool element) override;
};

// Enters the module's start and stop into the engine's module life cycle and its internal calls
// into the scripting registration.
void RegisterIMGUIModule();
// Start: the module, the GUI manager, the displays' GUI states and the two player-loop hooks.
void InitializeIMGUIModule();
// Stop: all of it again, so that a later start makes it anew.
void CleanupIMGUIModule();
