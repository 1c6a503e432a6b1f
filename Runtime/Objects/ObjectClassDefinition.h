#pragma once
#include <new>
#include <type_traits>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/Object.h"

// Inside a class derived from Object: its ClassID, its base, its class record and the registry
// hooks. Access after the macro is public.
#define QUORL_DECLARE_OBJECT_CLASS(ThisClass, BaseClass, ClassIDValue)           \
public:                                                                         \
    using Super = BaseClass;                                                    \
    static constexpr ClassID kClassID = ClassIDValue;                           \
    static const char* GetClassNameStatic() { return #ThisClass; }              \
    static ClassRecord& GetClassRecordStatic();                                 \
    static void InitClassRecord();                                              \
    ClassID GetClassID() const override { return kClassID; }

// In the class's .cpp file, for classes that are instantiated and for abstract ones.
#define QUORL_IMPLEMENT_OBJECT_CLASS(ThisClass)                                 \
    QUORL_IMPLEMENT_OBJECT_CLASS_WITH_FACTORY(ThisClass, &ProduceObjectOfClass<ThisClass>, false)
#define QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(ThisClass)                        \
    QUORL_IMPLEMENT_OBJECT_CLASS_WITH_FACTORY(ThisClass, &ProduceNothing, true)

#define QUORL_IMPLEMENT_OBJECT_CLASS_WITH_FACTORY(ThisClass, factory, isAbstract) \
    ClassRecord& ThisClass::GetClassRecordStatic()                              \
    {                                                                           \
        static ClassRecord record;                                              \
        return record;                                                          \
    }                                                                           \
    void ThisClass::InitClassRecord() { InitClassRecordOf<ThisClass>((factory), (isAbstract)); }

// The factory of a concrete class: memory under the given label, then the constructor.
template<class T>
Object* ProduceObjectOfClass(MemoryLabel label, ObjectCreationMode /*mode*/)
{
    void* memory = AllocateMemory(sizeof(T), alignof(T) < 16 ? 16 : alignof(T), label, kAllocateOptionNone, __FILE__, __LINE__);
    return new (memory) T(label);
}

// The factory of an abstract class.
inline Object* ProduceNothing(MemoryLabel /*label*/, ObjectCreationMode /*mode*/)
{
    return nullptr;
}

// Whether OnPostLoad as T has it is not Object's own (empty) one. A hook T hides from outside
// counts as its own.
template<class T, class = void>
struct HasOwnPostLoad : std::true_type
{
};
template<class T>
struct HasOwnPostLoad<T, std::void_t<decltype(&T::OnPostLoad)>>
    : std::bool_constant<!std::is_same_v<decltype(&T::OnPostLoad), void (Object::*)(int)>>
{
};

// Registers the base class first when it is not registered yet, then the class itself.
template<class T>
void InitClassRecordOf(ObjectFactory factory, bool isAbstract)
{
    using Base = typename T::Super;
    if (ClassRegistry::FindClassRecord(Base::kClassID) == nullptr)
        Base::InitClassRecord();
    T::GetClassRecordStatic().hasPostLoad = HasOwnPostLoad<T>::value;
    ClassRegistry::AddClassRecord(T::kClassID, &T::GetClassRecordStatic(), &Base::GetClassRecordStatic(),
                                  T::GetClassNameStatic(), static_cast<int32_t>(sizeof(T)), factory, isAbstract);
}

// Queues a class without static, graphics or cleanup callbacks.
template<class T>
void QueueClassRegistrationOf()
{
    ClassRegistry::QueueClassRegistration(T::kClassID, &T::InitClassRecord, nullptr, nullptr, nullptr);
}
