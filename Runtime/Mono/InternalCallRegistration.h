#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "Platform/Vaxo/VaxoInternalCalls.h"

// Natively implemented members of the managed API, registered by full name before the runtime
// starts: namespace, ".", class (nested classes joined by "/"), "::", member, with no argument
// list. A wrapper asks with its argument list; the runtime retries with the text before "(".
struct InternalCallRegistration
{
    const char* name;
    Vaxo::InternalCallBody body;   // Vaxo::BodyOf(&function): the body, its type's fingerprint and its thunk
};

// One module's bindings: the core scripting API (objects, components, scripts) is one module, and
// every other area (rendering, scenes, networking, the player's services, and each optional module)
// adds its own lists from its own Register...Module.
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
// Adds an area's lists, in their order.
void AddInternalCallModules(std::initializer_list<InternalCallModule> modules);
// Registers the core bindings, then every added module's, in the order they were added.
void RegisterAllInternalCalls();
// For an optional module this build leaves out: a script's call into one of the managed classes
// or namespaces its bindings cover ("QuorlEngine.Rigidbody::", "QuorlEngine.Networking.") raises
// System.MissingMethodException "<call> belongs to the <module> module, which this build leaves
// out" instead of naming the bare call.
void ExplainLeftOutModuleCalls(const char* moduleName, const std::vector<const char*>& callPrefixes);

// The core scripting API's bindings.
InternalCallModule GetCoreInternalCalls();
