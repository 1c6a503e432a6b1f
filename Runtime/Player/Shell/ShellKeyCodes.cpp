/*
 * Translates key names and passes key changes to the input manager; a change arriving while no
 * manager exists is dropped.
 */
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/Input/KeyNames.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

int ShellGetKeyCodeForName(const char* name)
{
    return name != nullptr ? StringToKeyCode(name) : 0;
}

void ShellSetKeyState(int keyCode, bool down)
{
    if (InputManager* input = InputManager::Get())
        input->SetKeyState(keyCode, down);
}
