#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Rectf.h"

// How a control takes part in keyboard navigation.
enum GUIFocusType : int32_t
{
    kGUIFocusNative = 0,
    kGUIFocusKeyboard = 1,
    kGUIFocusPassive = 2,
};

// One control id handed out in a pass: the caller's hint, the id, and the control's rectangle
// once known (-1 before).
struct GUIControlIDEntry
{
    int32_t hint = 0;
    int32_t id = 0;
    bool focusable = false;
    Rectf rect{-1.0f, -1.0f, -1.0f, -1.0f};
};

// The control ids of one script's OnGUI. Its entries persist across passes, so a script that asks
// for the same hints in the same order gets the same ids in the layout pass and the events after
// it; the navigation fields describe the current pass's focusable ids around the keyboard control.
struct GUIControlIDList
{
    enum NavigationStage : int32_t
    {
        kBeforeKeyboardControl = 1,
        kJustAfterKeyboardControl = 2,
        kAfterNextFocusable = 3,
    };

    int32_t navigationStage = kBeforeKeyboardControl;
    int32_t firstFocusableID = -1;
    int32_t lastFocusableID = -1;
    int32_t beforeKeyboardID = -1;
    int32_t afterKeyboardID = -1;
    bool hasKeyboardControl = false;
    std::vector<GUIControlIDEntry> entries;
    size_t position = 0;

    // The start of a pass: the entries stay.
    void ResetNavigation()
    {
        navigationStage = kBeforeKeyboardControl;
        firstFocusableID = lastFocusableID = beforeKeyboardID = afterKeyboardID = -1;
        hasKeyboardControl = false;
        position = 0;
    }
};

// The control that tab (forward) or shift-tab moves the keyboard control to, over the lists of the
// scripts in their order; 0 when nothing is focusable.
int32_t GetNextKeyboardControl(const std::vector<const GUIControlIDList*>& lists, bool forward);
