#pragma once
#include "Platform/Vaxo/VaxoObject.h"

// Opens a web link for the screens through the platform (a static class).
namespace Game
{
struct UrlOpener : VObject
{
    static void Open(VString* url);
};

void RegisterUrlOpenerClass(const char* image);
}
