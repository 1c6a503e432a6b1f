#include "Runtime/Mono/InternalCallRegistration.h"

#include <vector>


namespace
{
std::vector<InternalCallModule>& AddedModules()
{
    static std::vector<InternalCallModule> modules;
    return modules;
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
    AddedModules().push_back(module);
}

void RegisterAllInternalCalls()
{
    RegisterModule(GetCoreInternalCalls());
    for (const InternalCallModule& module : AddedModules())
        RegisterModule(module);
}
