/*
 * Logs facts about the device and the application once at start, then watches the Escape key each
 * frame and logs the frame number when it goes down and when it comes up.
 */
#include <string>

#include "Platform/App/NSLocale.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/Time.h"
#include "Tools/DemoBundle/DemoScripts.h"

using namespace Vaxo::Literals;

namespace
{
void TellBackKey(VString* format) { QuorlEngine::Debug::LogFormat(format, Vaxo::BoxedArguments(QuorlEngine::Time::get_frameCount())); }

// The preferred languages joined with ",", as a native plug-in hands them to scripts.
VString* PreferredLanguages()
{
    std::string joined;
    // The comma goes in front of a language only when something is already joined, so "en" and
    // "de" give "en,de", a single language stands alone and an empty list gives an empty string.
    for (const std::string& language : NSLocale::PreferredLanguages())
        joined += (joined.empty() ? "" : ",") + language;
    return Vaxo::NewStringUtf8(joined.data(), joined.size());
}
}

void Demo::DeviceProbe::Start()
{
    QuorlEngine::Debug::LogFormat(u"DeviceProbe: system memory {0} MB, debug build {1}, internet reachability {2}, preferred languages '{3}'"_vs,
                                  Vaxo::BoxedArguments(QuorlEngine::SystemInfo::get_systemMemorySize(), QuorlEngine::Debug::get_isDebugBuild(),
                                                       QuorlEngine::Application::get_internetReachability(), PreferredLanguages()));
    QuorlEngine::Debug::LogFormat(u"DeviceProbe: application {0} version {1}"_vs,
                                  Vaxo::BoxedArguments(QuorlEngine::Application::get_identifier(), QuorlEngine::Application::get_version()));
}

void Demo::DeviceProbe::Update()
{
    // Down and up are two separate tests, not an either-or: if both hold in one frame, both lines
    // are logged, down first.
    if (QuorlEngine::Input::GetKeyDown(QuorlEngine::KeyCode::Escape))
        TellBackKey(u"DeviceProbe: back key down at frame {0}"_vs);
    if (QuorlEngine::Input::GetKeyUp(QuorlEngine::KeyCode::Escape))
        TellBackKey(u"DeviceProbe: back key up at frame {0}"_vs);
}
