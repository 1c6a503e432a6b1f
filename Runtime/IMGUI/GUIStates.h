#pragma once
#include <cstdint>

class GUIState;
struct GUIGlobalState;

// The GUI states of the 8 displays and the record they share, made by the immediate-mode GUI
// module's start and destroyed by its stop.
constexpr int32_t kGUIDisplayCount = 8;
constexpr int32_t kGUIDisplayStackSize = 128;

void CreateGUIStates();
void DestroyGUIStates();
bool HasGUIStates();

bool IsValidGUIDisplay(int32_t displayIndex);
// A display index outside 0 ... 7 (a script's or a bad platform event's) reads as display 0.
GUIState& GetGUIState(int32_t displayIndex);
// Made on first use; shared by every display.
GUIGlobalState& GetGUIGlobalState();

// The displays whose events are being dispatched, innermost on top. A push beyond the 128 entries
// is refused with an error (the caller skips that dispatch).
bool PushGUIDisplay(int32_t displayIndex);
void PopGUIDisplay();
// The top of the stack, 0 when it is empty.
int32_t GetCurrentGUIDisplay();
GUIState& GetCurrentGUIState();
