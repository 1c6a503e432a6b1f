#pragma once

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

// Where the option panel's plate stands: in, at the right screen edge, and out, past it.
namespace Game
{
struct OptionPanelLayout : VObject
{
    static inline QuorlEngine::Vector3 shownPosition = {};
    static inline QuorlEngine::Vector3 hiddenPosition = {};

    // Recomputes both for the current screen and returns the hidden one.
    static QuorlEngine::Vector3 Compute();
};

void RegisterOptionPanelLayout(const char* image);
}
