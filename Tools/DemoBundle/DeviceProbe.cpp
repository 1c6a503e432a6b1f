#include <string>

#include "Platform/App/NSLocale.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/Time.h"
#include "Tools/DemoBundle/DemoScripts.h"
#include "Tools/DemoBundle/LogArguments.h"

namespace
{
void TellBackKey(const char* format)
{
    QuorlEngine::Debug::LogFormat(Vaxo::NewStringUtf8(format), Demo::LogArguments({ Demo::Boxed(QuorlEngine::Time::get_frameCount()) }));
}

// The preferred languages joined with ",", as a native plug-in hands them to scripts.
VString* PreferredLanguages()
{
    std::string joined;
    for (const std::string& language : NSLocale::PreferredLanguages())
        joined += (joined.empty() ? "" : ",") + language;
    return Vaxo::NewStringUtf8(joined.data(), joined.size());
}
}

void Demo::DeviceProbe::Start()
{
    QuorlEngine::Debug::LogFormat(
        Vaxo::NewStringUtf8("DeviceProbe: system memory {0} MB, debug build {1}, internet reachability {2}, preferred languages '{3}'"),
        Demo::LogArguments({ Demo::Boxed(QuorlEngine::SystemInfo::get_systemMemorySize()), Demo::Boxed(QuorlEngine::Debug::get_isDebugBuild()),
                               Demo::Boxed(QuorlEngine::Application::get_internetReachability()), PreferredLanguages() }));
}

void Demo::DeviceProbe::Update()
{
    if (QuorlEngine::Input::GetKeyDown(QuorlEngine::KeyCode::Escape))
        TellBackKey("DeviceProbe: back key down at frame {0}");
    if (QuorlEngine::Input::GetKeyUp(QuorlEngine::KeyCode::Escape))
        TellBackKey("DeviceProbe: back key up at frame {0}");
}
