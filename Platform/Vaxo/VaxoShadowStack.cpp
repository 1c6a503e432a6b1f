/*
 * Turns the running thread's linked managed frames into a list of methods or into stack trace
 * text. CaptureShadowStack follows the caller links from the innermost frame, and
 * DescribeShadowStack writes one line for each method it returns. The list holds method records
 * rather than frames, so it does not depend on the frames staying on the stack.
 */
#include "Platform/Vaxo/VaxoShadowStack.h"

#include <cstring>

#include "Platform/Vaxo/VaxoClasses.h"

namespace Vaxo
{
std::vector<const VMethod*> CaptureShadowStack(int32_t skipped)
{
    std::vector<const VMethod*> methods;
    for (const ScopedManagedFrame* frame = t_InnermostManagedFrame; frame != nullptr; frame = frame->GetCaller())
    {
        const VMethod* method = frame->GetMethod();
        // A frame without a method is left out and does not use up the count: with skipped = 2 and
        // frames A, none, B, C, the result is C alone.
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

namespace
{
// The engine's own folders: a raise there is inside an engine call, not at a line of the script.
bool IsEngineSource(const char* file)
{
    // Only the start of the path counts, so a script under "Game/Runtime/" is not taken for engine
    // source.
    for (const char* folder : {"Platform/", "Runtime/", "ScriptingAPI/"})
        if (std::strncmp(file, folder, std::strlen(folder)) == 0)
            return true;
    return false;
}
}

std::string DescribeShadowStack(int32_t skipped, const SourcePlace* raisedAt)
{
    std::string text;
    const char* raisedFile = raisedAt != nullptr && raisedAt->line != 0 ? RelativeToSourceTree(raisedAt->file) : nullptr;
    const bool namesRaisePoint = raisedFile != nullptr && !IsEngineSource(raisedFile);
    for (const VMethod* method : CaptureShadowStack(skipped))
    {
        char* className = GetTypeName(&method->klass->byValType);
        text += std::string("  at ") + (className != nullptr ? className : "") + ":" + method->name + "(" + ParameterTypeList(method, ", ") + ")";
        // No newline in the text yet means this is the first line, so the raise point goes to the
        // innermost listed frame alone. The others, and the first too when the raise lies in
        // engine source, show their declaration if it has a source file.
        if (namesRaisePoint && text.find('\n') == std::string::npos)
            text += std::string("  in ") + raisedFile + ":" + std::to_string(raisedAt->line);
        else if (method->sourceFile != nullptr)
            text += std::string("  in ") + method->sourceFile + ":" + std::to_string(method->sourceLine);
        text += "\n";
        // The name is a separate buffer for each frame and is released once its text has been
        // copied.
        FreeMemoryBlock(className);
    }
    return text;
}
}
