#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/MonoBehaviour.h"

// Debug lines that stand out in a log: the tag five times, framed by the banner text, on each
// side of the message.
namespace Game
{
struct BannerLog : QuorlEngine::MonoBehaviour
{
    static void Log(VString* tag, VString* message);
    // The banners and the format, with the arguments put in the placeholders.
    static void LogFormat(VString* tag, VString* format, VArrayOf<VObject*>* args);
};

void RegisterBannerLogClass(const char* image);
}
