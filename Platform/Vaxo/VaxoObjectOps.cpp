#include "Platform/Vaxo/VaxoObjectOps.h"

#include <cstring>
#include <pthread.h>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace Vaxo
{
namespace
{
// Class constructors run one at a time; a constructor that touches its own class again (or one
// whose constructor is running on this thread) sees it as constructed, as managed code expects.
Mutex& ClassConstructorMutex()
{
    static Mutex mutex;
    return mutex;
}

// Thunks turn a C++ exception of the body into a managed one; this covers the invoker's own
// argument and result handling.
VObject* CallInvoker(const VMethod* method, VObject* self, void** args)
{
    try
    {
        return method->invoker(method, self, args);
    }
    catch (const std::exception& native)
    {
        RaiseFromNativeException(native);
    }
}

bool IsInstantiable(const VClass* klass)
{
    return klass != nullptr && !klass->isInterface && klass->rank == 0 && klass->instanceSize >= static_cast<int32_t>(kVObjectHeaderSize);
}
}

VObject* TryNewObject(VClass* klass)
{
    if (!IsInstantiable(klass))
        return nullptr;
    try
    {
        EnsureClassConstructed(klass);
    }
    catch (const VaxoExceptionWrapper&)
    {
        return nullptr;
    }
    return AllocateObjectMemory(klass, static_cast<size_t>(klass->instanceSize));
}

VObject* NewObject(VClass* klass)
{
    if (klass == nullptr)
        RaiseArgumentNullException("type");
    if (!IsInstantiable(klass))
        RaiseCoreException("MissingMethodException", "Cannot create an instance of %s.", klass->name);
    EnsureClassConstructed(klass);
    VObject* object = AllocateObjectMemory(klass, static_cast<size_t>(klass->instanceSize));
    if (object == nullptr)
        RaiseCoreException("OutOfMemoryException", "Out of memory.");
    return object;
}

void RunDefaultConstructor(VObject* object)
{
    CheckNotNull(object);
    // A class declared on a base's layout has no ".ctor" of its own and runs its base's.
    if (VMethod* constructor = FindMethod(object->klass, ".ctor", 0); constructor != nullptr && !constructor->IsStatic())
        CallMethod<void>(constructor, object);
}

void EnsureClassConstructed(VClass* klass)
{
    if (klass->classConstructor == nullptr || klass->classConstructorState.load(std::memory_order_acquire) == kVCctorDone)
        return;
    ScopedMutexLock lock(ClassConstructorMutex());
    if (klass->classConstructorState.load() != kVCctorNotRun)
        return;
    klass->classConstructorState.store(kVCctorRunning);
    try
    {
        klass->classConstructor();
    }
    catch (...)
    {
        // Not constructed: the next static use tries again.
        klass->classConstructorState.store(kVCctorNotRun);
        throw;
    }
    klass->classConstructorState.store(kVCctorDone, std::memory_order_release);
}

VObject* Box(VClass* klass, const void* value)
{
    if (klass == nullptr || !klass->isValueType)
        return nullptr;
    VObject* object = NewObject(klass);
    std::memcpy(reinterpret_cast<uint8_t*>(object) + kVObjectHeaderSize, value, static_cast<size_t>(klass->instanceSize) - kVObjectHeaderSize);
    return object;
}

void* Unbox(VObject* object)
{
    CheckNotNull(object);
    return reinterpret_cast<uint8_t*>(object) + kVObjectHeaderSize;
}

VObject* IsInstance(VObject* object, VClass* klass)
{
    if (object == nullptr || klass == nullptr)
        return nullptr;
    return IsAssignableFrom(klass, object->klass) ? object : nullptr;
}

VObject* CastClass(VObject* object, VClass* klass)
{
    if (klass == nullptr)
        RaiseArgumentNullException("type");
    if (object == nullptr || IsInstance(object, klass) != nullptr)
        return object;
    RaiseInvalidCastException(object->klass, klass);
}

VObject* Invoke(const VMethod* method, VObject* self, void** args, VObject** exception)
{
    if (exception != nullptr)
        *exception = nullptr;
    try
    {
        if (method == nullptr || method->thunk == nullptr)
            RaiseMissingMethodException(method != nullptr ? method->name : "(null method)");
        if (!method->IsStatic())
            CheckNotNull(self);
        if (args == nullptr && method->ParamCount() > 0)
            RaiseCoreException("ArgumentException", "Parameter count mismatch.");
        if (method->invoker == &Detail::Signature<void>::Invoke)
        {
            GetPlainThunk(method)(self);
            return nullptr;
        }
        return CallInvoker(method, self, args);
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        if (exception == nullptr)
            throw;
        *exception = wrapper.GetException();
        return nullptr;
    }
}

bool HasPlainThunk(const VMethod* method)
{
    return method != nullptr && method->thunk != nullptr && !method->IsStatic() && method->invoker == &Detail::Signature<void>::Invoke;
}

int32_t GetIdentityHashCode(const VObject* object)
{
    uint64_t bits = reinterpret_cast<uintptr_t>(object) >> 3;
    return static_cast<int32_t>((bits * 0x9E3779B97F4A7C15ull) >> 33);
}

}
