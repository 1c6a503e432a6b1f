#pragma once
#include <SDL.h>

#include "Platform/App/CGGeometry.h"

class UIView;

// The system keyboard of a desktop. While a text input is first responder, SDL's text input runs
// and the physical keyboard types into it; and, so that layouts made for a touch screen keep
// working, a keyboard is simulated in a band at the bottom of the input's window: showing it posts
// "UIKeyboardDidShowNotification" and "UIKeyboardDidChangeFrameNotification", hiding it
// "UIKeyboardWillHideNotification", each with the band (window coordinates) under
// "UIKeyboardFrameEndUserInfoKey". Main thread only.
namespace UIKeyboard
{
inline constexpr const char* kFrameEndKey = "UIKeyboardFrameEndUserInfoKey";
// The simulated keyboard's height in points for a window of that size.
float HeightForWindow(CGSize windowSize);
CGRect FrameForWindow(CGSize windowSize);
void Show(UIView& input);
void Hide(UIView& input);
// Typed text and key presses go to the first responder while there is one; answers whether the
// event was taken.
bool HandleEvent(const SDL_Event& event);
}
