/*
 * Runs the registered actions from one frame-end hook, in the order they were first added.
 */
#include "Tools/Player/FrameEndActions.h"

#include <vector>

#include "Runtime/Objects/PlayerLoopCallbacks.h"

namespace
{
std::vector<FrameEndAction> s_Actions;

void RunFrameEndActions()
{
    // An action must not add a new one here, as push_back may invalidate the loop's iterators.
    for (FrameEndAction action : s_Actions)
        action();
}
}

void AddFrameEndAction(FrameEndAction action)
{
    for (FrameEndAction existing : s_Actions)
        if (existing == action)
            return;
    s_Actions.push_back(action);
    GetPlayerLoopCallbacks().FrameEndHook = &RunFrameEndActions;
}
