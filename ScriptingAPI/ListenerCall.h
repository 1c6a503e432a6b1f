#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoVirtual.h"

// The calls a script event makes: each holds one delegate (a multicast chain runs in combine
// order). Listeners added by scripts are calls over their delegate; stored listeners become calls
// over a method found by reflection, maybe with a preset argument. A call whose target is a
// destroyed engine object is skipped.
namespace QuorlEngine
{
// The managed namespace of the event, listener and call classes.
inline constexpr const char* kEventsNamespace = "QuorlEngine.Events";

struct ScriptAction : VDelegate
{
    using Signature = void();
};

// The one- to four-argument delegates; each instance used is registered once (RegisterListenerCallTypes).
template<class... T>
struct ScriptActionOf : VDelegate
{
    using Signature = void(T...);
};

struct ListenerCallBase : VObject
{
    // Both virtual: the event calls them through the method table.
    void Invoke(VArrayOf<VObject*>* args);
    bool Find(VObject* targetObj, VObject* method);

    // Raises System.ArgumentNullException for a null target, then for a null method.
    static void CheckTargetAndMethod(VObject* target, VObject* method);
    // False only for a delegate whose target is a destroyed engine object; null raises.
    static bool AllowInvoke(VDelegate* delegate);
    // Null or an instance of the class passes; anything else raises System.ArgumentException.
    static void CheckArgument(VObject* argument, VClass* expected);
    // Whether the delegate's target is the object and its method the MethodInfo's.
    static bool DelegateIs(VDelegate* delegate, VObject* targetObj, VObject* method);
    // A delegate of the class bound to the target for the method; raises when it does not fit.
    static VDelegate* BindMethod(VClass* delegateClass, VObject* target, VObject* method);
    // Raises System.ArgumentException when the argument array is not `count` long (null raises NullReferenceException).
    static void CheckArgumentCount(VArrayOf<VObject*>* args, int32_t count);
};

struct ListenerCall : ListenerCallBase
{
    ScriptAction* m_Delegate;

    static ListenerCall* New(VObject* target, VObject* method);
    static ListenerCall* FromAction(ScriptAction* action);
    void Invoke(VArrayOf<VObject*>* args);
    bool Find(VObject* targetObj, VObject* method) { return DelegateIs(m_Delegate, targetObj, method); }
};

namespace Detail
{
// Argument i of a call, as parameter type T: a value unboxed (null raises), a reference cast.
template<class T>
T ArgumentAs(VObject* argument)
{
    if constexpr (Vaxo::IsManagedReference<T>)
        return Vaxo::ManagedReferenceFrom<T>(argument);
    else
    {
        Vaxo::CheckNotNull(argument);
        return *static_cast<T*>(Vaxo::Unbox(argument));
    }
}
}

template<class... T>
struct ListenerCallOf : ListenerCallBase
{
    ScriptActionOf<T...>* m_Delegate;

    static ListenerCallOf* New(VObject* target, VObject* method)
    {
        CheckTargetAndMethod(target, method);
        auto* call = static_cast<ListenerCallOf*>(Vaxo::NewObject(VClassOf<ListenerCallOf>::Get()));
        call->m_Delegate = static_cast<ScriptActionOf<T...>*>(BindMethod(VClassOf<ScriptActionOf<T...>>::Get(), target, method));
        return call;
    }

    static ListenerCallOf* FromAction(ScriptActionOf<T...>* action)
    {
        auto* call = static_cast<ListenerCallOf*>(Vaxo::NewObject(VClassOf<ListenerCallOf>::Get()));
        call->m_Delegate = static_cast<ScriptActionOf<T...>*>(Vaxo::CombineDelegates(nullptr, action));
        return call;
    }

    void Invoke(VArrayOf<VObject*>* args) { InvokeIndexed(args, std::index_sequence_for<T...> {}); }
    bool Find(VObject* targetObj, VObject* method) { return DelegateIs(m_Delegate, targetObj, method); }

private:
    template<size_t... I>
    void InvokeIndexed(VArrayOf<VObject*>* args, std::index_sequence<I...>)
    {
        CheckArgumentCount(args, static_cast<int32_t>(sizeof...(T)));
        VObject** values = VArrayElements<VObject*>(args);
        (CheckArgument(values[I], Vaxo::ClassOfType<T>()), ...);
        if (AllowInvoke(m_Delegate))
            Vaxo::InvokeDelegate<void>(m_Delegate, Detail::ArgumentAs<T>(values[I])...);
    }
};

// A call that always passes its stored argument, whatever the event passes.
template<class T>
struct PresetArgumentCall : ListenerCallOf<T>
{
    VArrayOf<VObject*>* m_Argument;

    static PresetArgumentCall* New(VObject* target, VObject* method, T argument)
    {
        // The argument array comes first, then the checks and the delegate of the call.
        VArrayOf<VObject*>* preset = Vaxo::NewArrayOf<VObject*>(1);
        ListenerCallBase::CheckTargetAndMethod(target, method);
        auto* call = static_cast<PresetArgumentCall*>(Vaxo::NewObject(VClassOf<PresetArgumentCall>::Get()));
        call->m_Argument = preset;
        call->m_Delegate = static_cast<ScriptActionOf<T>*>(ListenerCallBase::BindMethod(VClassOf<ScriptActionOf<T>>::Get(), target, method));
        VArrayElements<VObject*>(preset)[0] = Vaxo::Detail::BoxResult<T>(argument);
        return call;
    }

    void Invoke(VArrayOf<VObject*>*) { ListenerCallOf<T>::Invoke(m_Argument); }
};

// Registers the delegate, call and (for one argument) preset call classes of one instance, named
// after the instance's type arguments ("ScriptAction`1[System.Single]").
template<class... T>
void RegisterListenerCallTypes(const char* image, const char* nameSpace, const char* typeArguments)
{
    const std::string arity = "`" + std::to_string(sizeof...(T)) + "[" + typeArguments + "]";
    Vaxo::Delegate<ScriptActionOf<T...>>(image, nameSpace, ("ScriptAction" + arity).c_str());
    Vaxo::Class<ListenerCallOf<T...>, ListenerCallBase>(image, nameSpace, ("ListenerCall" + arity).c_str())
        .template Field<&ListenerCallOf<T...>::m_Delegate>("m_Delegate", kVFieldAttrPrivate)
        .template Override<&ListenerCallOf<T...>::Invoke>("Invoke")
        .template Override<&ListenerCallOf<T...>::Find>("Find");
    if constexpr (sizeof...(T) == 1)
        Vaxo::Class<PresetArgumentCall<T...>, ListenerCallOf<T...>>(image, nameSpace, ("PresetArgumentCall" + arity).c_str())
            .template Field<&PresetArgumentCall<T...>::m_Argument>("m_Argument", kVFieldAttrPrivate)
            .template Override<&PresetArgumentCall<T...>::Invoke>("Invoke");
}

void RegisterListenerCallClasses(const char* image);
}
