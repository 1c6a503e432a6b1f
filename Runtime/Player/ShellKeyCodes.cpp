/*
 * Looks up a key code by name; a null name gives 0.
 */
#include "Runtime/Objects/Input/KeyNames.h"
#include "Runtime/Player/ShellEntryPoints.h"

int ShellGetKeyCodeForName(const char* name)
{
    return name != nullptr ? StringToKeyCode(name) : 0;
}
