#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"

struct VString;

// Two fixed label lists (a static class, filled by its class constructor): the names the game
// state shows by index, and the nine label of the mode-13 button.
namespace Game
{
struct LabelTexts : VObject
{
    static inline VArrayOf<VString*>* names = nullptr;
    static inline VString* nineText = nullptr;

    // The lists, made on first use.
    static VArrayOf<VString*>* GetNames();
    static VString* GetNineText();
};

void RegisterLabelTexts(const char* image);
}
