/*
 * Creates delegates, joins and splits their invocation lists, and makes the classes behind lambda
 * delegates. A delegate without a list is its own single entry; a joined one holds a flat array of
 * such entries and repeats the target and method of the last. CombineDelegates and RemoveDelegate
 * copy entries into new arrays and leave their operands unchanged, so a delegate held elsewhere
 * keeps its list.
 */
#include "Platform/Vaxo/VaxoDelegate.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"

namespace Vaxo
{
namespace
{
VDelegate* NewFromEntries(VClass* delegateClass, VDelegate** entries, int32_t count)
{
    if (count == 0)
        return nullptr;
    // A single entry is returned itself, so a list built here has at least two entries.
    if (count == 1)
        return entries[0];
    VArray* list = NewArray(VClassOf<VDelegate>::Get(), count);
    for (int32_t i = 0; i < count; ++i)
        VArrayElements<VDelegate*>(list)[i] = entries[i];
    VDelegate* combined = NewDelegate(delegateClass, entries[count - 1]->target, entries[count - 1]->method);
    combined->invocationList = list;
    return combined;
}

// Targets compare by address, so two delegates bound separately to the same object and method
// match. Each Closure call makes its own target, so removing a lambda needs the delegate that was
// added.
bool SameEntry(const VDelegate* a, const VDelegate* b) { return a->target == b->target && a->method == b->method; }


bool FitsInvoke(const VClass* delegateClass, const VMethod* method)
{
    const VMethod* invoke = FindMethod(const_cast<VClass*>(delegateClass), "Invoke", -1);
    if (invoke == nullptr)
        return true;   // a delegate type declared without its signature takes any method
    // Return types must be identical. Equal counts keep the loop inside both parameter arrays.
    if (invoke->ParamCount() != method->ParamCount() || invoke->returnType() != method->returnType())
        return false;
    for (int32_t i = 0; i < invoke->ParamCount(); ++i)
    {
        // A method taking a base class fits an Invoke that passes a derived one, but not the
        // reverse. Value types and by-ref parameters must match exactly.
        VType* expected = invoke->params[i].typeResolver();
        VType* taken = method->params[i].typeResolver();
        // A parameter may take a base class of what the delegate passes.
        bool fits = expected == taken
                 || (expected != nullptr && taken != nullptr && !expected->byRef && !taken->byRef && !expected->klass->isValueType && IsAssignableFrom(taken->klass, expected->klass));
        if (!fits)
            return false;
    }
    return true;
}
}

VDelegate* NewDelegate(VClass* delegateClass, VObject* target, const VMethod* method)
{
    if (method == nullptr)
        RaiseArgumentNullException("method");
    if (!IsSubclassOf(delegateClass, VClassOf<VDelegate>::Get(), false))
        RaiseCoreException("ArgumentException", "Type must derive from Delegate.");
    if (!FitsInvoke(delegateClass, method))
        RaiseCoreException("ArgumentException", "Cannot bind to the target method because its signature differs from that of the delegate type %s.", delegateClass->name);
    if (!method->IsStatic() && target == nullptr)
        RaiseCoreException("ArgumentException", "Delegate to an instance method cannot have null 'this'.");
    VDelegate* delegate = static_cast<VDelegate*>(NewObject(delegateClass));
    delegate->target = target;
    delegate->method = method;
    return delegate;
}

int32_t GetDelegateEntryCount(const VDelegate* delegate)
{
    if (delegate == nullptr)
        return 0;
    return delegate->invocationList != nullptr ? delegate->invocationList->length : 1;
}

VDelegate* GetDelegateEntry(const VDelegate* delegate, int32_t index)
{
    // The index is not looked at here, as the delegate itself is the only entry.
    if (delegate->invocationList == nullptr)
        return const_cast<VDelegate*>(delegate);
    return ArrayAt<VDelegate*>(delegate->invocationList, index);
}

VDelegate* CombineDelegates(VDelegate* a, VDelegate* b)
{
    if (a == nullptr)
        return b;
    if (b == nullptr)
        return a;
    if (a->klass != b->klass)
        RaiseCoreException("ArgumentException", "Delegates must be of the same type.");
    // Both sides are spread out, so joining 2 and 3 entries gives a list of 5 rather than a nested
    // one.
    int32_t countA = GetDelegateEntryCount(a);
    int32_t countB = GetDelegateEntryCount(b);
    VArray* entries = NewArray(VClassOf<VDelegate>::Get(), countA + countB);
    VDelegate** slots = VArrayElements<VDelegate*>(entries);
    for (int32_t i = 0; i < countA; ++i)
        slots[i] = GetDelegateEntry(a, i);
    for (int32_t i = 0; i < countB; ++i)
        slots[countA + i] = GetDelegateEntry(b, i);
    return NewFromEntries(a->klass, slots, countA + countB);
}

VDelegate* RemoveDelegate(VDelegate* source, VDelegate* value)
{
    if (source == nullptr || value == nullptr)
        return source;
    int32_t sourceCount = GetDelegateEntryCount(source);
    int32_t valueCount = GetDelegateEntryCount(value);
    // Searching from the end finds the last match: taking A B from A B A B matches at start 2 and
    // leaves the first pair. A value longer than source makes start negative, so source comes back
    // unchanged.
    for (int32_t start = sourceCount - valueCount; start >= 0; --start)
    {
        bool matches = true;
        for (int32_t i = 0; i < valueCount && matches; ++i)
            matches = SameEntry(GetDelegateEntry(source, start + i), GetDelegateEntry(value, i));
        if (!matches)
            continue;
        VArray* kept = NewArray(VClassOf<VDelegate>::Get(), sourceCount - valueCount);
        VDelegate** slots = VArrayElements<VDelegate*>(kept);
        int32_t written = 0;
        for (int32_t i = 0; i < sourceCount; ++i)
            if (i < start || i >= start + valueCount)
                slots[written++] = GetDelegateEntry(source, i);
        return NewFromEntries(source->klass, slots, written);
    }
    return source;
}

namespace Detail
{
// Closure keeps the result in a static, so this runs once per lambda type; later delegates only
// add a capture object.
const VMethod* NewClosureMethod(size_t captureSize, void* thunk, void (*describe)(VMethod*))
{
    // One class per lambda type, holding its captures after the header.
    VClass* klass = NewUndeclaredClass(kCoreLibraryImageName, "Vaxo", "Closure", VClassOf<VObject>::Get(), static_cast<int32_t>(kVObjectHeaderSize + captureSize));
    klass->runtimeLayout = true;
    klass->flags = kVTypeAttrSealed;
    VMethod* method = AddMethod(klass, "Invoke", 0, nullptr);
    // Fills in the signature that FitsInvoke later compares with the delegate type's Invoke.
    describe(method);
    method->thunk = thunk;
    return method;
}
}
}
