/*
 * Connects SDL text input with the view that is first responder and announces a simulated keyboard
 * band to observers. Show and Hide switch SDL's text input and post the band's frame, worked out
 * from the size of the input's window. HandleEvent passes typed text and editing keys to the
 * responder.
 */
#include "Platform/App/UIKeyboard.h"

#include "Platform/App/NSNotificationCenter.h"
#include "Platform/App/SdlLibrary.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIView.h"
#include "Platform/App/UIWindow.h"
#include "Platform/App/VideoBackend.h"

namespace
{
// Climbs to the topmost superview, which is the window when the input is in one.
CGSize WindowSizeOf(const UIView& view)
{
    const UIView* top = &view;
    while (top->GetSuperview() != nullptr)
        top = top->GetSuperview();
    // An input outside any window measures against the screen.
    return dynamic_cast<const UIWindow*>(top) != nullptr ? top->GetFrame().size : UIScreen::MainScreen().GetBounds().size;
}

void Post(const char* name, const UIView& input)
{
    NSNotificationCenter::DefaultCenter().PostNotification(name, &input, {{UIKeyboard::kFrameEndKey, UIKeyboard::FrameForWindow(WindowSizeOf(input))}});
}
}

namespace UIKeyboard
{
float HeightForWindow(CGSize windowSize)
{
    // A phone keyboard's proportions: taller upright than on its side.
    return windowSize.height >= windowSize.width ? 216.0f : 162.0f;
}

CGRect FrameForWindow(CGSize windowSize)
{
    const float height = HeightForWindow(windowSize);
    // The band sits on the bottom edge: a 320 by 480 window gives y = 480 - 216 = 264, and 480 by
    // 320 gives y = 320 - 162 = 158.
    return CGRect{CGPoint{0.0f, windowSize.height - height}, CGSize{windowSize.width, height}};
}

void Show(UIView& input)
{
    if (IsVideoBackendRunning())
        Sdl().SDL_StartTextInput();
    Post("UIKeyboardDidShowNotification", input);
    Post("UIKeyboardDidChangeFrameNotification", input);
}

void Hide(UIView& input)
{
    if (IsVideoBackendRunning())
        Sdl().SDL_StopTextInput();
    Post("UIKeyboardWillHideNotification", input);
}

bool HandleEvent(const SDL_Event& event)
{
    UIView* responder = UIView::FirstResponder();
    // Answering false lets the caller use the key press as a hardware key.
    if (responder == nullptr)
        return false;
    if (event.type == SDL_TEXTINPUT)
    {
        responder->InsertText(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN)
        return false;
    // While text is typed every key press belongs to it (the letters arrive as text input).
    switch (event.key.keysym.sym)
    {
        case SDLK_BACKSPACE: responder->DeleteBackward(); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: responder->ReturnKeyPressed(); break;
        case SDLK_ESCAPE: responder->EscapeKeyPressed(); break;
        default: break;
    }
    // Keys without an action here are taken too, so typing a letter does not also trigger the
    // caller's shortcuts.
    return true;
}
}
