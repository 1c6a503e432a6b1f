#pragma once
#include "Runtime/Mono/InvocationArguments.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/Behaviour/BehaviourUpdateQueue.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// One call from native code into a managed method without arguments. A managed exception never
// leaves Invoke: it is kept, logged against the log-context object (unless logging is off) and
// reported to the runtime as unhandled (unless reporting is off), whose engine handler stops the
// process on the main thread.
class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptMethodRef method) : method(method) {}
    ScriptingInvocationNoArgs(ManagedObjectPtr target, ScriptMethodRef method) : method(method), target(target) {}
    virtual ~ScriptingInvocationNoArgs() = default;

    // The method's result (boxed for value types); null for void methods and after an exception,
    // which also comes back in *exception.
    virtual ManagedObjectPtr Invoke(ManagedObjectPtr* exception);
    ManagedObjectPtr Invoke();
    virtual bool AreArgumentsValid() const { return true; }

    ScriptMethodRef method;
    ManagedObjectPtr target = nullptr;   // null for static methods
    InstanceID logContext = 0;           // the engine object a logged exception is attached to
    bool logExceptions = true;
    // Off for callers that log an exception and carry on, like the initialize-on-load walk.
    bool reportUnhandled = true;
    ManagedObjectPtr lastException = nullptr;

protected:
    ManagedObjectPtr InvokeWith(void** arguments, int32_t argumentCount, ManagedObjectPtr* exception);
};

// A call with up to ten arguments.
class ScriptingInvocation : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptMethodRef method) : ScriptingInvocationNoArgs(method) {}
    ScriptingInvocation(ManagedObjectPtr target, ScriptMethodRef method) : ScriptingInvocationNoArgs(target, method) {}
    // The method found by name in the loaded assemblies.
    ScriptingInvocation(const char* assembly, const char* nameSpace, const char* className, const char* methodName);
    // The class's method of that name, any parameter count.
    ScriptingInvocation(ManagedClassPtr klass, const char* methodName);

    using ScriptingInvocationNoArgs::Invoke;
    ManagedObjectPtr Invoke(ManagedObjectPtr* exception) override;
    // True when the argument count equals the method's parameter count.
    bool AreArgumentsValid() const override;

    // Value results read from the boxed result; false or 0 after an exception.
    bool InvokeBool();
    int32_t InvokeInt();

    InvocationArguments arguments;
};

// A method without arguments called as ScriptingInvocationNoArgs with its defaults would call it
// (exceptions logged against logContext and reported), without building an invocation: the
// engine's per-frame script messages go through here.
ManagedObjectPtr InvokeWithoutArguments(ManagedObjectPtr target, ScriptMethodRef method, InstanceID logContext);

// The call an update pass makes in place of InvokeWithoutArguments once a behaviour has been
// through its checks: the method's body entered with the target alone. Null for methods that need
// the full invocation (arguments, a result, a static method).
BehaviourDirectCall DirectMessageCallOf(ScriptMethodRef method);
// Inside the pass's catch block: logs and reports a managed exception as InvokeWithoutArguments
// does; anything else goes on unwinding.
void HandleDirectMessageCallFailure(InstanceID logContext);

// What an invocation with its defaults does with an exception it caught, for callers that turned
// both off to handle it themselves: the log entry first, so that the report, which stops the
// process on the main thread, never comes before the text naming the script.
void LogAndReportManagedException(ManagedObjectPtr exception, InstanceID logContext);

// A static method called with one argument: the wrapper of the native object.
ManagedObjectPtr InvokeWithObjectArgument(ScriptMethodRef method, Object* object);
// Invoke when the arguments fit the method; null without a call otherwise.
ManagedObjectPtr InvokeIfArgumentsValid(ScriptingInvocation& invocation);
