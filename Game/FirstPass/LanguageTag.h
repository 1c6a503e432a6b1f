#pragma once
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoList.h"

// One language tag: language, script and region codes, each null when absent. Parsed from the
// platform's forms ("en-US", "zh_Hant_TW", "zh-CHS") and printed with "-"; its fallback forms run
// from the most specific to the bare language. Chinese without a script gets one from its region.
namespace Game
{
struct LanguageTag : VObject
{
    VString* language;
    VString* script;
    VString* region;

    static LanguageTag* Parse(VString* text);
    void InferScript();
    void AppendForms(VList<VString*>* forms);
    VList<VString*>* GetForms();
    VString* ToString();
    VString* ToStringOrDefault();
};

void RegisterLanguageTagClass(const char* image);
}
