/*
 * Makes a generic instance of a core library definition and gives it one abstract member,
 * described by the caller.
 */
#include "Platform/Vaxo/VaxoGenericInstances.h"

#include <cstring>
#include <mutex>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"

namespace Vaxo
{
VClass* GenericInstanceWithMember(const char* nameSpace, const char* definitionName, const std::vector<VClass*>& arguments, const char* member,
                                  const void* key, void (*describe)(VMethod*))
{
    static std::mutex mutex;
    VClass* definition = FindClassInCoreLibrary(nameSpace, definitionName);
    VClass* instance = MakeGenericInstance(definition, arguments);
    if (instance == nullptr)
        return nullptr;
    // Search and addition share one lock, so two threads cannot both find the member absent and
    // add it twice.
    std::lock_guard<std::mutex> lock(mutex);
    instance->isInterface = definition->isInterface;
    // The member is sought by name alone; an instance that has it is returned unchanged.
    for (const VMethod* method : instance->methods)
        if (std::strcmp(method->name, member) == 0)
            return instance;
    describe(Detail::AddMethod(instance, member, kVMethodVirtual | kVMethodAbstract, key));
    return instance;
}
}
