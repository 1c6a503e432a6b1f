/*
 * Tests an object against a class at run time and raises on a mismatch.
 */
#include "ScriptingAPI/CheckedCast.h"

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"

namespace QuorlEngine
{
void RaiseInvalidCast(const VClass* from, const VClass* to)
{
    Vaxo::RaiseCoreException("InvalidCastException", "Unable to cast object of type '%s' to type '%s'.", from->name, to->name);
}

VObject* CheckedCast(VObject* object, VClass* klass)
{
    // RaiseInvalidCast never returns, so a mismatched object cannot reach the return below.
    if (object != nullptr && Vaxo::IsInstance(object, klass) == nullptr)
        RaiseInvalidCast(object->klass, klass);
    return object;
}
}
