#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/Behaviour/BehaviourListNode.h"

struct ScriptFieldCommand;
struct ScriptTransferState;
using ScriptCommandFunction = void (*)(const ScriptFieldCommand& command, ScriptTransferState& state);

// The immediate-mode GUI module as the engine core sees it (GetIMGUIModule answers null before the
// module starts and after it stops): script components with OnGUI join its list through their
// own node and leave it by unlinking that node.
class IIMGUI
{
public:
    // Appends the node at the end of the GUI script list (out of any list it was in first).
    virtual void AddGUIScript(BehaviourListNode& node) = 0;
    // The managed GUI style class: script fields of it are stored as the native style.
    virtual ManagedClassPtr GetGUIStyleClass() = 0;
    // The command of a style field (element: an array's element function) for a script transfer
    // backend (its identifier in the command-list key).
    virtual ScriptCommandFunction GetGUIStyleCommand(uint8_t backend, bool element) = 0;

protected:
    ~IIMGUI() = default;
};
