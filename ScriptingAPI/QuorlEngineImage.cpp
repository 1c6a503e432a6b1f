#include "ScriptingAPI/QuorlEngineImage.h"

#include "Platform/Vaxo/VaxoClasses.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/QuorlException.h"
#include "ScriptingAPI/StackTraceUtility.h"
#include "ScriptingAPI/UnhandledExceptionHandler.h"

void RegisterQuorlEngineImage()
{
    static const bool registered = [] {
        QuorlEngine::RegisterObjectClass(kQuorlEngineImage);
        QuorlEngine::RegisterQuorlExceptionClass(kQuorlEngineImage);
        QuorlEngine::RegisterStackTraceUtilityClass(kQuorlEngineImage);
        QuorlEngine::RegisterUnhandledExceptionHandlerClass(kQuorlEngineImage);
        return Vaxo::CheckImage(Vaxo::FindImage(kQuorlEngineImage));
    }();
    (void)registered;
}
