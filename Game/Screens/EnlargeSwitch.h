#pragma once
#include "Platform/Vaxo/VaxoObject.h"

// Turns the characters' enlarge switch on or off (a static class).
namespace Game
{
struct EnlargeSwitch : VObject
{
    static void Set(bool on);
};

void RegisterEnlargeSwitchClass(const char* image);
}
