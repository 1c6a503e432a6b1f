/*
 * Starts the managed runtime, then produces a MonoManager and gives it the assemblies to load.
 */
#include "Tools/DataBuilder/DataBuilderScripting.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "Runtime/Objects/Object.h"

bool StartDataBuilderScripting(const std::vector<std::string>& assemblies)
{
    InitializeScriptingRuntime("", "", 0, nullptr);
    MonoManager* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, kInstanceIDNone, kMemManager, kCreateObjectDefault));
    if (manager == nullptr)
        return false;
    std::vector<EngineString> names;
    for (const std::string& assembly : assemblies)
        names.emplace_back(assembly.c_str());
    // The names have to be in place before OnPostLoad, called by hand because this manager is
    // produced, not read from a file.
    manager->SetAssemblyNames(std::move(names));
    manager->OnPostLoad(0);
    return true;
}
