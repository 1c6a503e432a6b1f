/*
 * Keeps a GUIState for each display, the record they share and the stack of displays being
 * dispatched, whose top decides which state GetCurrentGUIState returns. CreateGUIStates has to run
 * first, since GetGUIState dereferences the pointer without a test.
 */
#include "Runtime/IMGUI/GUIStates.h"

#include <array>
#include <memory>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/IMGUI/GUIState.h"

namespace
{
std::array<std::unique_ptr<GUIState>, kGUIDisplayCount> s_States;
std::unique_ptr<GUIGlobalState> s_GlobalState;

struct DisplayStack
{
    std::array<int32_t, kGUIDisplayStackSize> entries{};
    int32_t top = -1;
};
DisplayStack s_DisplayStack;
}

void CreateGUIStates()
{
    for (int32_t display = 0; display < kGUIDisplayCount; ++display)
        s_States[display] = std::make_unique<GUIState>(display);
}

void DestroyGUIStates()
{
    // The states go before the shared record because each holds a raw pointer to it.
    for (std::unique_ptr<GUIState>& state : s_States)
        state.reset();
    s_GlobalState.reset();
    s_DisplayStack.top = -1;
}

bool HasGUIStates()
{
    return s_States[0] != nullptr;
}

bool IsValidGUIDisplay(int32_t displayIndex)
{
    return displayIndex >= 0 && displayIndex < kGUIDisplayCount;
}

GUIState& GetGUIState(int32_t displayIndex)
{
    return *s_States[IsValidGUIDisplay(displayIndex) ? displayIndex : 0];
}

GUIGlobalState& GetGUIGlobalState()
{
    if (s_GlobalState == nullptr)
        s_GlobalState = std::make_unique<GUIGlobalState>();
    return *s_GlobalState;
}

// Each push that returns true needs one PopGUIDisplay; a refused one must not be popped, or the
// outer dispatch would lose its display. With top at 126 the last entry is filled, and at 127 the
// push is refused.
bool PushGUIDisplay(int32_t displayIndex)
{
    if (s_DisplayStack.top + 1 >= kGUIDisplayStackSize)
    {
        ErrorString("GUI display stack overflow: the event is not dispatched.");
        return false;
    }
    s_DisplayStack.entries[++s_DisplayStack.top] = displayIndex;
    return true;
}

void PopGUIDisplay()
{
    if (s_DisplayStack.top >= 0)
        --s_DisplayStack.top;
}

int32_t GetCurrentGUIDisplay()
{
    return s_DisplayStack.top >= 0 ? s_DisplayStack.entries[s_DisplayStack.top] : 0;
}

GUIState& GetCurrentGUIState()
{
    return GetGUIState(GetCurrentGUIDisplay());
}
