/*
 * Exposes a text asset's contents to scripts by forwarding the getter to the engine's internal
 * call; ToString is registered as an override that returns the same string.
 */
#include "ScriptingAPI/TextAsset.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<VString* (*)(TextAsset*)> s_GetText("QuorlEngine.TextAsset::get_text()");
}

VString* TextAsset::get_text() { return s_GetText.Get()(this); }

void RegisterTextAssetClass(const char* image)
{
    Vaxo::Class<TextAsset, Object>(image, "QuorlEngine", "TextAsset")
        .Method<&TextAsset::get_text>("get_text")
        .Override<&TextAsset::ToString>("ToString");
}
}
