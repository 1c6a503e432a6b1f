/*
 * Numbers a listener's texts by list position, from 0, in a dictionary built on the first call;
 * later calls ignore the list, and null or unknown texts give -1.
 */
#include "Game/Flow/Bus/TextCases.h"

namespace Game
{
int32_t TextCase(TextCaseTable*& cases, std::initializer_list<VString*> texts, VString* text)
{
    if (cases == nullptr)
    {
        TextCaseTable* built = Vaxo::NewDictionary<VString*, int32_t>();
        int32_t number = 0;
        for (VString* known : texts)
            built->Add(known, number++);
        cases = built;
    }
    int32_t number = -1;
    return text != nullptr && cases->TryGetValue(text, number) ? number : -1;
}
}
