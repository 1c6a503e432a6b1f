/*
 * Copies boxed values into a managed object array in order, so that {0} in the text takes the
 * first argument and {1} the second.
 */
#include "ScriptingAPI/ValueTypeIdentity.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringFormat.h"

namespace QuorlEngine
{
VString* FormatObjects(const char* format, std::initializer_list<VObject*> arguments)
{
    VArray* array = Vaxo::NewArray(VClassOf<VObject>::Get(), static_cast<int32_t>(arguments.size()));
    int32_t index = 0;
    for (VObject* argument : arguments)
        Vaxo::ArrayAt<VObject*>(array, index++) = argument;
    return Vaxo::FormatString(Vaxo::NewStringUtf8(format), array);
}
}
