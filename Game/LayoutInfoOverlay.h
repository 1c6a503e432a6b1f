#pragma once
#include "Platform/Vaxo/VaxoObject.h"

// The screen and layout figures of a development build as one on-screen label: the screen's size,
// the screen metrics, the stage camera's orthographic size, the wide-screen flag and the stage
// offset (a static class, drawn from an immediate-mode GUI pass).
namespace Game
{
struct LayoutInfoOverlay : VObject
{
    static VString* Describe();
    static void Draw();
};

void RegisterLayoutInfoOverlayClass(const char* image);
}
