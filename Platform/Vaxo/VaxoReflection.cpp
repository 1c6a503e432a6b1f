/*
 * Finds a method by name and argument types, then calls it with boxed arguments. The search goes
 * from the class up through its bases, and the chosen method is swapped for the target's override
 * before the call. Fitting comes before unpacking: it has already turned away a null or wrongly
 * typed box for a value parameter by the time Unbox sees it.
 */
#include "Platform/Vaxo/VaxoReflection.h"

#include <cstring>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace Vaxo
{
namespace
{
bool KindFits(const VMethod& method, int32_t bindingFlags)
{
    // Flags with neither the static nor the instance bit match nothing. The public and non-public
    // bits play no part in the choice.
    return method.IsStatic() ? (bindingFlags & kVBindingStatic) != 0 : (bindingFlags & kVBindingInstance) != 0;
}

// A null argument fits any reference parameter; a value parameter takes its own boxed class.
bool ArgumentFits(const VType* parameter, VObject* argument)
{
    VClass* parameterClass = GetClassFromType(parameter);
    // A parameter type that yields no class accepts any argument, null included.
    if (argument == nullptr)
        return parameterClass == nullptr || !parameterClass->isValueType;
    return parameterClass == nullptr || IsAssignableFrom(parameterClass, argument->klass);
}

bool ParametersFit(const VMethod& method, VArray* arguments)
{
    // Comparing counts first keeps the loop's indexing inside the array; a null array counts as 0
    // and fits only a method without parameters.
    if (method.ParamCount() != ArrayLengthOrZero(arguments))
        return false;
    for (int32_t i = 0; i < method.ParamCount(); ++i)
    {
        if (!ArgumentFits(method.params[i].typeResolver(), ArrayAt<VObject*>(arguments, i)))
            return false;
    }
    return true;
}

const VMethod* FindFittingMethod(VClass* klass, const char* name, int32_t bindingFlags, VArray* arguments)
{
    for (VClass* current = klass; current != nullptr; current = current->parent)
    {
        for (const VMethod* method : current->methods)
        {
            // The first fit wins, not the closest: a null argument fits both an Object and a
            // String overload, and the one listed earlier is taken.
            if (std::strcmp(method->name, name) == 0 && KindFits(*method, bindingFlags) && ParametersFit(*method, arguments))
                return method;
        }
    }
    return nullptr;
}
}

VObject* InvokeMethodByName(VClass* klass, const char* name, int32_t bindingFlags, VObject* target, VArray* arguments)
{
    // Without the invoke flag nothing is searched, and the call ends in the same
    // MissingMethodException.
    const VMethod* method = (bindingFlags & kVBindingInvokeMethod) != 0 ? FindFittingMethod(klass, name, bindingFlags, arguments) : nullptr;
    if (method == nullptr)
        RaiseCoreException("MissingMethodException", "Method '%s.%s' not found.", klass->name, name);
    if (!method->IsStatic())
    {
        // Must precede the dispatch, which needs the target's class.
        CheckNotNull(target);
        method = GetVirtualMethod(target, const_cast<VMethod*>(method));
    }
    std::vector<void*> slots(static_cast<size_t>(method->ParamCount()));
    for (int32_t i = 0; i < method->ParamCount(); ++i)
    {
        VObject*& argument = ArrayAt<VObject*>(arguments, i);
        VClass* parameterClass = GetClassFromType(method->params[i].typeResolver());
        // Invoke wants the address of a value but the reference itself for an object, so an Int32
        // argument passes the address of its boxed value and a String its object pointer.
        slots[i] = parameterClass != nullptr && parameterClass->isValueType ? Unbox(argument) : static_cast<void*>(argument);
    }
    return Invoke(method, method->IsStatic() ? nullptr : target, slots.data(), nullptr);
}
}
