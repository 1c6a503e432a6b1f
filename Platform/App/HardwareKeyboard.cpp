/*
 * Passes SDL key events to one installed handler without their repeats; a key event counts as
 * taken even when no handler is set.
 */
#include "Platform/App/HardwareKeyboard.h"

namespace HardwareKeyboard
{
namespace
{
KeyHandler s_Handler = nullptr;
}

void SetKeyHandler(KeyHandler handler) { s_Handler = handler; }

bool HandleEvent(const SDL_Event& event)
{
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
        return false;
    if (s_Handler != nullptr && event.key.repeat == 0)
        s_Handler(event.key.keysym.sym, event.type == SDL_KEYDOWN);
    return true;
}
}
