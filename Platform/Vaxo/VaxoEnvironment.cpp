/*
 * Hands the engine's stored command line to managed code as a new string array on each call, so a
 * caller may change its copy freely.
 */
#include "Platform/Vaxo/VaxoEnvironment.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Startup/CommandLine.h"

VArrayOf<VString*>* VSystemEnvironment::GetCommandLineArgs()
{
    // The leading :: is needed: without it the name would find this member and recurse.
    const std::vector<std::string>& arguments = ::GetCommandLineArgs();
    auto* result = Vaxo::NewArrayOf<VString*>(static_cast<int32_t>(arguments.size()));
    for (size_t i = 0; i < arguments.size(); ++i)
        VArrayElements<VString*>(result)[i] = Vaxo::NewStringUtf8(arguments[i].data(), arguments[i].size());
    return result;
}

namespace Vaxo
{
void RegisterEnvironmentClass(const char* image)
{
    // Abstract together with sealed is how a static class is marked in metadata.
    Class<VSystemEnvironment>(image, "System", "Environment")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract | kVTypeAttrSealed)
        .Method<&VSystemEnvironment::GetCommandLineArgs>("GetCommandLineArgs");
}
}
