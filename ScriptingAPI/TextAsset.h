#pragma once
#include "ScriptingAPI/Object.h"

struct VString;

namespace QuorlEngine
{
// QuorlEngine.TextAsset: a text or data file of the project as scripts read it. The text ends at
// the asset's first zero byte; ToString is the text.
struct TextAsset : Object
{
    VString* get_text();
    VString* ToString() { return get_text(); }
};

void RegisterTextAssetClass(const char* image);
}
