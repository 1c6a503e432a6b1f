/*
 * Collects the modules' internal-call lists and hands them to the runtime by name. Lists added
 * early wait in AddedModules until RegisterAllInternalCalls runs, which puts the core list first;
 * later ones are registered as they arrive.
 */
#include "Runtime/Mono/InternalCallRegistration.h"

#include <string>
#include <vector>


namespace
{
// Built on first use, so adding a module does not depend on the order in which globals are
// initialised.
std::vector<InternalCallModule>& AddedModules()
{
    static std::vector<InternalCallModule> modules;
    return modules;
}

// Set once RegisterAllInternalCalls ran: modules added later (the engine's modules start after the
// scripting runtime) register their calls at once.
bool& AllRegistered()
{
    static bool registered = false;
    return registered;
}

void RegisterModule(const InternalCallModule& module)
{
    for (size_t i = 0; i < module.count; ++i)
        RegisterInternalCallByName(module.calls[i].name, module.calls[i].body);
}
}

void RegisterInternalCallByName(const char* name, const Vaxo::InternalCallBody& body)
{
    Vaxo::RegisterInternalCall(name, body);
}

void AddInternalCallModule(const InternalCallModule& module)
{
    // Copies only the descriptor. The calls array it points to must stay alive until it has been
    // registered.
    AddedModules().push_back(module);
    if (AllRegistered())
        RegisterModule(module);
}

void AddInternalCallModules(std::initializer_list<InternalCallModule> modules)
{
    for (const InternalCallModule& module : modules)
        AddInternalCallModule(module);
}

void RegisterAllInternalCalls()
{
    RegisterModule(GetCoreInternalCalls());
    for (const InternalCallModule& module : AddedModules())
        RegisterModule(module);
    AllRegistered() = true;
}

void ExplainLeftOutModuleCalls(const char* moduleName, const std::vector<const char*>& callPrefixes)
{
    // Built once for all prefixes and kept alive across the loop that passes its text on.
    const std::string reason = std::string("belongs to the ") + moduleName + " module, which this build leaves out";
    for (const char* prefix : callPrefixes)
        Vaxo::ExplainMissingInternalCalls(prefix, reason.c_str());
}
