#include "Game/Util/CommandLineSwitch.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoEnvironment.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Game
{
namespace
{
std::string ArgumentAt(VArrayOf<VString*>* arguments, int32_t index) { return Vaxo::StringToUtf8(Vaxo::ArrayAt<VString*>(arguments, index)); }

// The index of the first argument `name`, or -1.
int32_t IndexOfArgument(VArrayOf<VString*>* arguments, const char* name)
{
    for (int32_t i = 0; i < Vaxo::ArrayLength(arguments); ++i)
        if (ArgumentAt(arguments, i) == name)
            return i;
    return -1;
}
}

bool CommandLineHolds(const char* name) { return IndexOfArgument(VSystemEnvironment::GetCommandLineArgs(), name) >= 0; }

std::string CommandLineValueOf(const char* name)
{
    VArrayOf<VString*>* arguments = VSystemEnvironment::GetCommandLineArgs();
    const int32_t index = IndexOfArgument(arguments, name);
    if (index < 0 || index + 1 >= Vaxo::ArrayLength(arguments))
        return {};
    return ArgumentAt(arguments, index + 1);
}
}
