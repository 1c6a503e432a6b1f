/*
 * Registers the delegate types of the core library: Action as a complete class, the others as
 * generic definitions whose instances get Invoke later through GenericDelegateClass.
 */
#include "Platform/Vaxo/VaxoGenericDelegates.h"

#include <string>

#include "Platform/Vaxo/VaxoClasses.h"

namespace Vaxo
{
void RegisterGenericDelegates(const char* image)
{
    Delegate<VAction<>>(image, "System", "Action");
    VClass* multicast = FindClassInCoreLibrary("System", "MulticastDelegate");
    auto define = [&](const std::string& name, int32_t parameters) {
        DerivedClass<VDelegate>(multicast, image, "System", name.c_str()).Flags(kVTypeAttrPublic | kVTypeAttrSealed).GenericParameters(parameters);
    };
    for (int32_t arguments = 1; arguments <= 4; ++arguments)
        define("Action`" + std::to_string(arguments), arguments);
    // The result counts as a parameter, so no arguments gives "Func`1" and four give "Func`5".
    for (int32_t arguments = 0; arguments <= 4; ++arguments)
        define("Func`" + std::to_string(arguments + 1), arguments + 1);
    define("Predicate`1", 1);
    define("Comparison`1", 1);
}
}
