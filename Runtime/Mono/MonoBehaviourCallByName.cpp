// Calling a script component's method known only by name, with at most one argument: SendMessage,
// animation events, StartCoroutine by name, Main and Start.
#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/LazyMethodCache.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLookup.h"

namespace
{
// The one argument of a call by name, converted for the parameter: boxed data of a value type or
// a reference. Value data lives in `storage` when a conversion made it.
struct ConvertedArgument
{
    bool made = false;
    bool byValue = false;
    void* data = nullptr;
    ManagedObjectPtr object = nullptr;
    uint64_t storage = 0;
};

bool IsPrimitiveKind(int32_t kind) { return kind >= kVTypeBoolean && kind <= kVTypeR8; }

// Whether the boxed value's class stands for that primitive kind.
bool IsBoxedKind(ManagedObjectPtr value, int32_t kind)
{
    ManagedClassPtr klass = GetManagedObjectClass(value);
    return IsManagedClassValueType(klass) && GetManagedTypeKind(GetManagedClassType(klass)) == kind;
}

// Single, double and int32 convert among each other; int32 from a floating value truncates.
bool ConvertPrimitive(ManagedObjectPtr value, int32_t target, ConvertedArgument& out)
{
    double source = 0.0;
    if (IsBoxedKind(value, kVTypeR4))
        source = *static_cast<float*>(UnboxManagedValue(value));
    else if (IsBoxedKind(value, kVTypeR8))
        source = *static_cast<double*>(UnboxManagedValue(value));
    else if (IsBoxedKind(value, kVTypeI4))
        source = *static_cast<int32_t*>(UnboxManagedValue(value));
    else
        return false;
    const bool fromInt = IsBoxedKind(value, kVTypeI4);
    switch (target)
    {
        case kVTypeR8:
        {
            const double converted = source;
            std::memcpy(&out.storage, &converted, sizeof(converted));
            break;
        }
        case kVTypeR4:
        {
            const float converted = static_cast<float>(source);
            std::memcpy(&out.storage, &converted, sizeof(converted));
            break;
        }
        case kVTypeI4:
        {
            if (fromInt)
                return false;
            const int32_t converted = static_cast<int32_t>(std::trunc(source));
            std::memcpy(&out.storage, &converted, sizeof(converted));
            break;
        }
        default:
            return false;
    }
    out.made = out.byValue = true;
    out.data = &out.storage;
    return true;
}

// Fills the caller's record, whose storage a converted value lives in.
void ConvertArgument(ManagedObjectPtr value, ManagedTypePtr parameterType, ConvertedArgument& out)
{
    const int32_t kind = GetManagedTypeKind(parameterType);
    ManagedClassPtr parameterClass = GetManagedClassFromType(parameterType);
    ManagedClassPtr valueClass = GetManagedObjectClass(value);
    if (IsPrimitiveKind(kind))
    {
        if (IsBoxedKind(value, kind))
            out = ConvertedArgument { true, true, UnboxManagedValue(value), nullptr, 0 };
        else
            ConvertPrimitive(value, kind, out);
    }
    else if (kind == kVTypeString && GetManagedTypeKind(GetManagedClassType(valueClass)) == kVTypeString)
        out = ConvertedArgument { true, false, nullptr, value, 0 };
    else if (kind == kVTypeObject)
        out = ConvertedArgument { true, false, nullptr, value, 0 };
    else if (kind == kVTypeValueType && valueClass == parameterClass)
        out = ConvertedArgument { true, true, UnboxManagedValue(value), nullptr, 0 };
    else if (kind == kVTypeClass && IsManagedClassDerivedFrom(valueClass, parameterClass))
        out = ConvertedArgument { true, false, nullptr, value, 0 };
}
}

// The invocation neither logs nor reports: the caller logs the exception before reporting it, so
// that the report, which ends the run on the main thread, never comes first.
void MonoBehaviour::LeaveExceptionToCaller(ScriptingInvocation& invocation) const
{
    invocation.logContext = GetInstanceID();
    invocation.logExceptions = false;
    invocation.reportUnhandled = false;
}

ScriptMethodRef MonoBehaviour::FindMethodByName(const char* name) const
{
    return GetInstance() != nullptr ? LazyMethodCache::Find(GetScriptClass(), name) : ScriptMethodRef {};
}

bool MonoBehaviour::CallNoArgMethodByName(const char* name)
{
    ScriptMethodRef method = FindManagedMethodWithFlags(GetScriptClass(), name, kMethodFilterNoParameters);
    if (!method)
        return false;
    InvokeLoggedMethod(method);
    return true;
}

EngineString MonoBehaviour::GetScriptClassName() const
{
    if (const MonoScript* script = m_Script.Get())
        return script->GetClassName();
    ManagedClassPtr klass = GetScriptClass();
    return klass != nullptr ? EngineString(GetManagedClassName(klass)) : EngineString();
}

ManagedObjectPtr MonoBehaviour::InvokeMethodWithValue(ScriptMethodRef method, ManagedObjectPtr value, ManagedObjectPtr* exception)
{
    *exception = nullptr;
    const int32_t parameterCount = GetManagedMethodParamCount(method.method);
    if (parameterCount > 0 && (value == nullptr || parameterCount > 1))
    {
        const char* methodName = GetManagedMethodName(method.method);
        const char* given = value == nullptr ? "Calling function %s with no parameters but the function requires %d." : "Calling function %s with 1 parameter but the function requires %d.";
        ErrorStringObject(FormatString("Failed to call function %s of class %s\n", methodName, GetScriptClassName().c_str()) + FormatString(given, methodName, parameterCount),
                          GetInstanceID());
        return nullptr;
    }
    ScriptingInvocation invocation(GetInstance(), method);
    LeaveExceptionToCaller(invocation);
    ConvertedArgument argument;
    if (parameterCount == 1)
    {
        ConvertArgument(value, GetManagedMethodParamType(method.method, 0), argument);
        if (!argument.made)
        {
            // No direct conversion: reflection makes the call with its own conversions.
            invocation = ScriptingInvocation(ScriptingClassTable::Get().setupCoroutine_InvokeMember);
            LeaveExceptionToCaller(invocation);
            invocation.arguments.AddObject(GetInstance());
            invocation.arguments.AddString(GetManagedMethodName(method.method));
            invocation.arguments.AddObject(value);
        }
        else if (argument.byValue)
            invocation.arguments.AddStruct(argument.data);
        else
            invocation.arguments.AddObject(argument.object);
    }
    return invocation.Invoke(exception);
}

CoroutineRecord* MonoBehaviour::CallMethodAndStartCoroutine(ScriptMethodRef method, ManagedObjectPtr value)
{
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr result = InvokeMethodWithValue(method, value, &exception);
    if (exception != nullptr)
    {
        LogAndReportManagedException(exception, GetInstanceID());
        return nullptr;
    }
    return result != nullptr ? StartCoroutineFromMethodResult(method, result) : nullptr;
}
