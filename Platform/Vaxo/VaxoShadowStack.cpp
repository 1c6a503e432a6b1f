#include "Platform/Vaxo/VaxoShadowStack.h"

#include "Platform/Vaxo/VaxoClasses.h"

namespace Vaxo
{
std::vector<const VMethod*> CaptureShadowStack(int32_t skipped)
{
    std::vector<const VMethod*> methods;
    for (const ScopedManagedFrame* frame = t_InnermostManagedFrame; frame != nullptr; frame = frame->GetCaller())
    {
        const VMethod* method = frame->GetMethod();
        if (method != nullptr && skipped-- <= 0)
            methods.push_back(method);
    }
    return methods;
}

std::string TypeDisplayName(const VType* type)
{
    const VClass* klass = type != nullptr ? GetClassFromType(type) : nullptr;
    return klass != nullptr ? klass->name : "";
}

std::string ParameterTypeList(const VMethod* method, const char* separator)
{
    std::string list;
    for (const VParam& param : method->params)
        list += (list.empty() ? "" : separator) + TypeDisplayName(param.typeResolver());
    return list;
}

std::string DescribeShadowStack(int32_t skipped)
{
    std::string text;
    for (const VMethod* method : CaptureShadowStack(skipped))
    {
        char* className = GetTypeName(&method->klass->byValType);
        text += std::string("  at ") + (className != nullptr ? className : "") + ":" + method->name + "(" + ParameterTypeList(method, ", ") + ")";
        if (method->sourceFile != nullptr)
            text += std::string("  in ") + method->sourceFile + ":" + std::to_string(method->sourceLine);
        text += "\n";
        FreeMemoryBlock(className);
    }
    return text;
}
}
