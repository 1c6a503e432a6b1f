#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoMetadata.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// Allocation, construction, casts, boxing and calls on managed objects.
namespace Vaxo
{
// Zeroed object of the class; its class constructor has run. Raises System.OutOfMemoryException.
VObject* NewObject(VClass* klass);
// As NewObject, but null instead of raising.
VObject* TryNewObject(VClass* klass);
// Runs the parameterless ".ctor"; a class without one is left as allocated.
void RunDefaultConstructor(VObject* object);
// A new object of T's class with its initialisers and ".ctor" run: how script code creates an
// object, so that a constructor or member initialiser added to the class later runs at every
// creation. (NewObject alone is for readers that fill a stored object's fields themselves.)
template<class T>
T* New()
{
    VObject* object = NewObject(VClassOf<T>::Get());
    RunDefaultConstructor(object);
    return static_cast<T*>(object);
}
// Runs the class constructor once, before the first static use; re-entry on the running thread
// returns at once, as managed code expects.
void EnsureClassConstructed(VClass* klass);

VObject* Box(VClass* klass, const void* value);
void* Unbox(VObject* object);

// The "as" test: the object when it is an instance of the class, else null.
VObject* IsInstance(VObject* object, VClass* klass);
// The checking cast: null passes; a wrong class raises System.InvalidCastException.
VObject* CastClass(VObject* object, VClass* klass);

// Calls a method with its arguments by address (references directly). A raised managed exception
// is caught into *exception (when given) and the result is null.
VObject* Invoke(const VMethod* method, VObject* self, void** args, VObject** exception);

// A declared instance method without parameters or result (the engine's per-frame script
// messages) has nothing to unpack or box: its thunk can be entered directly. The thunk turns what
// its body raises into a managed exception (a VaxoExceptionWrapper) itself.
bool HasPlainThunk(const VMethod* method);
using PlainThunk = void (*)(VObject* self);
// For methods HasPlainThunk accepts; called on a non-null instance.
inline PlainThunk GetPlainThunk(const VMethod* method)
{
    return reinterpret_cast<PlainThunk>(method->thunk);
}

// A hash code fixed for the object's life (objects never move).
int32_t GetIdentityHashCode(const VObject* object);

// Raises System.NullReferenceException when the reference is null. Inline: every typed call and
// reference dereference passes here.
inline void CheckNotNull(const void* reference)
{
    if (__builtin_expect(reference == nullptr, 0))
        RaiseNullReferenceException();
}

template<class R, class... A>
R CallMethod(const VMethod* method, VObject* self, A... args)
{
    return reinterpret_cast<R (*)(VObject*, A...)>(method->thunk)(self, args...);
}

// The method the object's class runs for a virtual or interface method (VaxoMethodTables.h).
const VMethod* DispatchTarget(const VObject* self, const VMethod* method);

// A managed virtual call by method record: the override comes from the object's own tables. A
// method that is not virtual raises System.ArgumentException. Script code calls through the
// typed Vaxo::Virtual<&T::F> instead.
template<class R, class... A>
R CallVirtual(VObject* self, const VMethod* method, A... args)
{
    return CallMethod<R>(DispatchTarget(self, method), self, args...);
}
}
