/*
 * Passes a link unchanged to the platform's OpenURL and registers the static Open under its name.
 */
#include "Game/Flow/Menu/UrlOpener.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Application.h"

namespace Game
{
void UrlOpener::Open(VString* url) { QuorlEngine::Application::OpenURL(url); }

void RegisterUrlOpenerClass(const char* image) { Vaxo::Class<UrlOpener>(image, "Game", "UrlOpener").Method<&UrlOpener::Open>("Open"); }
}
