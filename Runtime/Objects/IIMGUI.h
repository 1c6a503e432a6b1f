#pragma once
#include "Runtime/Objects/Behaviour/BehaviourListNode.h"

// The immediate-mode GUI module as the engine core sees it (GetIMGUIModule answers null before the
// module starts and after it stops): script components with OnGUI join its list through their
// own node and leave it by unlinking that node.
class IIMGUI
{
public:
    // Appends the node at the end of the GUI script list (out of any list it was in first).
    virtual void AddGUIScript(BehaviourListNode& node) = 0;

protected:
    ~IIMGUI() = default;
};
