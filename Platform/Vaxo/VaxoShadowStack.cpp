#include "Platform/Vaxo/VaxoShadowStack.h"

#include "Platform/Vaxo/VaxoClasses.h"

namespace Vaxo
{
std::string DescribeShadowStack(int32_t skipped)
{
    std::string text;
    for (const ScopedManagedFrame* frame = t_InnermostManagedFrame; frame != nullptr; frame = frame->GetCaller())
    {
        const VMethod* method = frame->GetMethod();
        if (method == nullptr || skipped-- > 0)
            continue;
        char* className = GetTypeName(&method->klass->byValType);
        text += std::string("  at ") + (className != nullptr ? className : "") + "." + method->name + " ()";
        if (method->sourceFile != nullptr)
            text += std::string(" (at ") + method->sourceFile + ":" + std::to_string(method->sourceLine) + ")";
        text += "\n";
        FreeMemoryBlock(className);
    }
    return text;
}
}
