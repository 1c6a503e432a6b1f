#pragma once
#include <string>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "ScriptingAPI/Debug.h"

namespace Demo
{
// Runs a demo's use of an optional module (physics, animation, audio, networking, ...). A build
// that leaves the module out has no native bodies for its calls: the first one raises
// System.MissingMethodException "<call> belongs to the <module> module, which this build leaves
// out", which becomes the demo's one log line instead of an unhandled exception that stops the
// player. Any other exception goes on. False when the module was missing.
template<class Use>
bool UseOptionalModule(const char* demo, QuorlEngine::Object* context, Use&& use)
{
    try
    {
        use();
        return true;
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        if (raised.GetException()->klass != Vaxo::FindClassInCoreLibrary("System", "MissingMethodException"))
            throw;
        QuorlEngine::Debug::Log(std::string(demo) + " skipped: " + Vaxo::DescribeException(raised.GetException()), context);
        return false;
    }
}
}
