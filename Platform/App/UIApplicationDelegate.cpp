/*
 * Keeps the table of delegate factories that registration fills and UIApplicationMain looks up by
 * name.
 */
#include "Platform/App/UIApplicationDelegate.h"

namespace
{
std::map<std::string, ApplicationDelegateFactory>& DelegateClasses()
{
    // Built on first use, so registrations from other files' static initialisers find it ready.
    static std::map<std::string, ApplicationDelegateFactory> classes;
    return classes;
}
}

void RegisterApplicationDelegateClass(const std::string& className, ApplicationDelegateFactory factory)
{
    // Registering a name again replaces its factory.
    DelegateClasses()[className] = std::move(factory);
}

std::unique_ptr<UIApplicationDelegate> CreateApplicationDelegate(const std::string& className)
{
    auto found = DelegateClasses().find(className);
    return found != DelegateClasses().end() ? found->second() : nullptr;
}
