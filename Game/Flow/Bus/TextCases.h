#pragma once
#include <cstdint>

#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoDictionary.h"

namespace Game
{
// How a listener tells the texts of its channel apart. Each role text is paired with the case it
// selects where the switch is written, so that no list is matched by position to another:
//
//   switch (TextCase<When<kPause, PauseText>, When<kResume, ResumeText>>(commandCases, message.text))
//
// gives the case of the text, or -1 for a text the listener does not know. The dictionary from
// text to case is built on the first call and kept in the listener class's static field that
// `cases` names.
using TextCaseTable = VDictionary<VString*, int32_t>;

template<auto Case, const char* Role>
struct When
{
    static constexpr int32_t kCase = static_cast<int32_t>(Case);
    static constexpr const char* kRole = Role;
};

namespace Detail
{
template<int32_t... Cases>
constexpr bool CasesDiffer()
{
    constexpr int32_t cases[] = {Cases...};
    for (int32_t i = 0; i < static_cast<int32_t>(sizeof...(Cases)); ++i)
        for (int32_t j = i + 1; j < static_cast<int32_t>(sizeof...(Cases)); ++j)
            if (cases[i] == cases[j])
                return false;
    return true;
}
}

template<class... Cases>
int32_t TextCase(TextCaseTable*& cases, VString* text)
{
    static_assert(Detail::CasesDiffer<Cases::kCase...>(), "two texts of one switch select the same case");
    static_assert(((Cases::kCase >= 0) && ...), "-1 is the case of an unknown text");
    if (cases == nullptr)
    {
        TextCaseTable* built = Vaxo::NewDictionary<VString*, int32_t>();
        (built->Add(GameText<Cases::kRole>(), Cases::kCase), ...);
        cases = built;
    }
    int32_t number = -1;
    return text != nullptr && cases->TryGetValue(text, number) ? number : -1;
}

// Whether the text is the one role text the listener waits for.
template<const char* Role>
bool IsText(TextCaseTable*& cases, VString* text)
{
    return TextCase<When<0, Role>>(cases, text) == 0;
}
}
