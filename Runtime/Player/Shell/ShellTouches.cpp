/*
 * Hands the shell's touch events and per-view touch settings to the touch input. The began, moved,
 * ended and cancelled handlers make the same call with both sets unchanged, so which handler ran
 * is not passed on. Nothing is stored here, and view pointers are only forwarded.
 */
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Player/Input/TouchInput.h"

// The four handlers are alike: the touch input reads each touch's own phase.
void ShellTouchesBegan(const UITouchSet& touches, const UITouchSet& allTouches)
{
    ProcessTouches(touches, allTouches);
}

void ShellTouchesMoved(const UITouchSet& touches, const UITouchSet& allTouches)
{
    ProcessTouches(touches, allTouches);
}

void ShellTouchesEnded(const UITouchSet& touches, const UITouchSet& allTouches)
{
    ProcessTouches(touches, allTouches);
}

void ShellTouchesCancelled(const UITouchSet& touches, const UITouchSet& allTouches)
{
    ProcessTouches(touches, allTouches);
}

void ShellSetMainTouchView(UIView* view)
{
    SetTouchMainView(view);
}

void ShellSetViewTouchProcessing(UIView* view, int mode)
{
    SetViewTouchProcessing(view, mode);
}

void ShellRemoveViewTouchProcessing(UIView* view)
{
    ForgetViewTouchProcessing(view);
}
