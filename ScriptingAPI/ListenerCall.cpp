/*
 * Wraps a script delegate as a listener that an event can invoke with an argument array. The base
 * class holds the shared checks on targets, argument types and argument counts, along with the
 * binding of a target and method to a delegate. ListenerCall is the form without arguments, made
 * either from a target and method or from an existing action. Registration also covers the
 * variants that take one to four arguments.
 */
#include "ScriptingAPI/ListenerCall.h"

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoMethodInfo.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "ScriptingAPI/DelegateHelpers.h"
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
namespace
{
std::string TypeNameOf(const VClass* klass)
{
    // The runtime hands over a buffer that must be released here, so the text is copied into a
    // std::string before the block is freed.
    char* name = Vaxo::GetTypeName(&klass->byValType);
    std::string text = name;
    Vaxo::FreeMemoryBlock(name);
    return text;
}
}

void ListenerCallBase::CheckTargetAndMethod(VObject* target, VObject* method)
{
    if (target == nullptr)
        Vaxo::RaiseArgumentNullException("target");
    // The exception names the parameter "function", the name scripts get to see, although the C++
    // parameter is called method.
    if (method == nullptr)
        Vaxo::RaiseArgumentNullException("function");
}

bool ListenerCallBase::AllowInvoke(VDelegate* delegate)
{
    Vaxo::CheckNotNull(delegate);
    // A delegate can hold several entries; the last one's target decides for the whole delegate.
    // With three entries, index 2 is examined.
    VObject* target = Vaxo::GetDelegateEntry(delegate, Vaxo::GetDelegateEntryCount(delegate) - 1)->target;
    // A delegate without a target, such as one on a static method, may run, and so may one whose
    // target is not an engine Object.
    if (target == nullptr || !Vaxo::IsSubclassOf(target->klass, VClassOf<Object>::Get(), false))
        return true;
    // An engine Object can count as null while its pointer is not, so CompareObjects decides; when
    // it reports equality with null, the listener is skipped quietly.
    return !Object::CompareObjects(static_cast<Object*>(target), nullptr);
}

void ListenerCallBase::CheckArgument(VObject* argument, VClass* expected)
{
    // Null passes for whatever class is expected, and it has to be tested first because the type
    // check reads argument->klass.
    if (argument == nullptr || Vaxo::IsAssignableFrom(expected, argument->klass))
        return;
    Vaxo::RaiseCoreException("ArgumentException", "Passed argument of the wrong type. Type:%s Expected:%s", TypeNameOf(argument->klass).c_str(),
                             TypeNameOf(expected).c_str());
}

bool ListenerCallBase::DelegateIs(VDelegate* delegate, VObject* targetObj, VObject* method)
{
    // Both parts must match: the same target by reference and the same method object. A null
    // delegate matches nothing.
    return delegate != nullptr && static_cast<VSystemDelegate*>(delegate)->get_Target() == targetObj && DelegateHelpers::GetMethod(delegate) == method;
}

VDelegate* ListenerCallBase::BindMethod(VClass* delegateClass, VObject* target, VObject* method)
{
    // CreateDelegate takes the script's System.Type object, so the runtime class is converted
    // first.
    return DelegateHelpers::CreateDelegate(Vaxo::GetSystemType(delegateClass), target, method);
}

void ListenerCallBase::CheckArgumentCount(VArrayOf<VObject*>* args, int32_t count)
{
    // Must come before the length is read. The count has to be exact: for an expected 2, both 1
    // and 3 arguments raise.
    Vaxo::CheckNotNull(args);
    if (args->length != count)
        Vaxo::RaiseCoreException("ArgumentException", "Passed argument 'args' is invalid size. Expected size is %d", count);
}

ListenerCall* ListenerCall::New(VObject* target, VObject* method)
{
    // Checked before anything is allocated, so a null target or method raises with its own
    // parameter name. A static method, having no target, cannot be wrapped this way.
    CheckTargetAndMethod(target, method);
    auto* call = static_cast<ListenerCall*>(Vaxo::NewObject(VClassOf<ListenerCall>::Get()));
    call->m_Delegate = static_cast<ScriptAction*>(BindMethod(VClassOf<ScriptAction>::Get(), target, method));
    return call;
}

ListenerCall* ListenerCall::FromAction(ScriptAction* action)
{
    auto* call = static_cast<ListenerCall*>(Vaxo::NewObject(VClassOf<ListenerCall>::Get()));
    // Adds the action to an empty delegate, as += does on a null field; combining with null yields
    // the action itself.
    call->m_Delegate = static_cast<ScriptAction*>(Vaxo::CombineDelegates(nullptr, action));
    return call;
}

// The action takes no parameters, so the array is ignored and its length is not checked.
void ListenerCall::Invoke(VArrayOf<VObject*>*)
{
    // AllowInvoke also raises on a null delegate, so it has to run before the delegate is invoked.
    if (AllowInvoke(m_Delegate))
        Vaxo::InvokeDelegate<void>(m_Delegate);
}

void RegisterListenerCallClasses(const char* image)
{
    using Invoke = void (ListenerCallBase::*)(VArrayOf<VObject*>*);
    using Find = bool (ListenerCallBase::*)(VObject*, VObject*);
    // The delegate type is registered ahead of ListenerCall, whose m_Delegate field holds it, and
    // the abstract base ahead of the class derived from it.
    Vaxo::Delegate<ScriptAction>(image, kEventsNamespace, "ScriptAction");
    Vaxo::Class<ListenerCallBase>(image, kEventsNamespace, "ListenerCallBase")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract)
        .Abstract<static_cast<Invoke>(&ListenerCallBase::Invoke)>("Invoke")
        .Abstract<static_cast<Find>(&ListenerCallBase::Find)>("Find")
        .Method<&ListenerCallBase::AllowInvoke>("AllowInvoke");
    Vaxo::Class<ListenerCall, ListenerCallBase>(image, kEventsNamespace, "ListenerCall")
        .Field<&ListenerCall::m_Delegate>("m_Delegate", kVFieldAttrPrivate)
        .Override<&ListenerCall::Invoke>("Invoke")
        .Override<&ListenerCall::Find>("Find");
    // The string repeats the template arguments as script type names, in the same order and
    // separated by commas; the two lists must be kept in step.
    RegisterListenerCallTypes<bool>(image, kEventsNamespace, "System.Boolean");
    RegisterListenerCallTypes<int32_t>(image, kEventsNamespace, "System.Int32");
    RegisterListenerCallTypes<float>(image, kEventsNamespace, "System.Single");
    RegisterListenerCallTypes<VObject*>(image, kEventsNamespace, "System.Object");
    RegisterListenerCallTypes<VString*>(image, kEventsNamespace, "System.String");
    RegisterListenerCallTypes<VObject*, VObject*>(image, kEventsNamespace, "System.Object,System.Object");
    RegisterListenerCallTypes<VObject*, VObject*, VObject*>(image, kEventsNamespace, "System.Object,System.Object,System.Object");
    RegisterListenerCallTypes<VObject*, VObject*, VObject*, VObject*>(image, kEventsNamespace, "System.Object,System.Object,System.Object,System.Object");
}
}
