#pragma once
#include <cstddef>

#include "Platform/Vaxo/VaxoInternalCalls.h"

// Natively implemented members of the managed API, registered by full name before the runtime
// starts: namespace, ".", class (nested classes joined by "/"), "::", member, with no argument
// list. A wrapper asks with its argument list; the runtime retries with the text before "(".
struct InternalCallRegistration
{
    const char* name;
    Vaxo::InternalCallBody body;   // Vaxo::BodyOf(&function): the body, its type's fingerprint and its thunk
};

// One module's bindings: the core scripting API is one module, and each optional module (audio,
// animation, GUI, physics, particles, web, Game Center) adds its own list at its start-up.
struct InternalCallModule
{
    const char* moduleName;
    const InternalCallRegistration* calls;
    size_t count;
};

// Hands one name and body to the runtime; a name registered again keeps the later body.
void RegisterInternalCallByName(const char* name, const Vaxo::InternalCallBody& body);
// Adds a module's list to those RegisterAllInternalCalls registers; added after it ran, the list is
// registered at once.
void AddInternalCallModule(const InternalCallModule& module);
// Registers the core bindings, then every added module's, in the order they were added.
void RegisterAllInternalCalls();

// The core scripting API's bindings.
InternalCallModule GetCoreInternalCalls();
