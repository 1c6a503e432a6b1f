#pragma once
#include <cstdint>

#include "Game/Core/GameTexts.h"
#include "Platform/Vaxo/VaxoDictionary.h"

namespace Game
{
// How a listener tells the texts of its channel apart: the case number of the text among the
// role texts it knows (their position in Roles), or -1 for a text it does not know. The
// dictionary from text to case is built on the first call and kept in the listener class's
// static field that `cases` names.
using TextCaseTable = VDictionary<VString*, int32_t>;

template<const char*... Roles>
int32_t TextCase(TextCaseTable*& cases, VString* text)
{
    if (cases == nullptr)
    {
        TextCaseTable* built = Vaxo::NewDictionary<VString*, int32_t>();
        int32_t number = 0;
        (built->Add(GameText<Roles>(), number++), ...);
        cases = built;
    }
    int32_t number = -1;
    return text != nullptr && cases->TryGetValue(text, number) ? number : -1;
}
}
