#pragma once
#include <type_traits>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoMethodTables.h"
#include "Platform/Vaxo/VaxoRef.h"

// Typed managed virtual calls from script code:
//
//   int sides = Vaxo::Virtual<&Shape::Sides>::Call(shape);        // the override of shape's class
//   bool more = Vaxo::Virtual<&VIEnumerator::MoveNext>::Call(it); // an interface call
//
// F names the declared member (a class virtual, or an interface member declared with Abstract<F>);
// the argument types are F's, checked at compile time. The method record is found once per F and
// its slot kept, so a class call is a table index and an interface call an index into the
// class's table for that interface.
namespace Vaxo
{
namespace Detail
{
// The thunk implementing an interface method for the class; null when there is none.
inline void* InterfaceThunk(const VClass* klass, const VMethod* interfaceMethod)
{
    for (const VInterfaceTable& table : klass->interfaceTables)
        if (table.interface == interfaceMethod->klass)
        {
            const int32_t slot = table.slots[interfaceMethod->slot];
            return slot >= 0 ? klass->thunkTable[slot] : nullptr;
        }
    return nullptr;
}
}

template<auto F>
struct Virtual;

template<class T, class R, class... A, R (T::*F)(A...)>
struct Virtual<F>
{
    using Thunk = R (*)(VObject*, A...);
    // Interfaces are tag types: their calls take any object.
    using Self = std::conditional_t<std::is_base_of_v<VObject, T>, T, VObject>;

    static R Call(Self* self, A... args)
    {
        CheckNotNull(self);
        static const Target target = FindTarget();
        const VClass* klass = self->klass;
        void* thunk = target.interfaceMethod == nullptr ? klass->thunkTable.data()[target.slot] : Detail::InterfaceThunk(klass, target.interfaceMethod);
        if (thunk == nullptr)
            thunk = DispatchTarget(self, target.method)->thunk;   // raises the fitting exception
        return reinterpret_cast<Thunk>(thunk)(self, args...);
    }

    static R Call(Ref<Self> self, A... args) { return Call(self.Get(), args...); }

private:
    struct Target
    {
        const VMethod* method;
        const VMethod* interfaceMethod;   // null for class virtuals
        int32_t slot;
    };

    static Target FindTarget()
    {
        const VMethod* method = Detail::FindMethodByKey(&Detail::kMethodKey<F>);
        if (method == nullptr || (method->flags & kVMethodVirtual) == 0)
            RaiseCoreException("ArgumentException", "The member called through Vaxo::Virtual was not declared virtual.");
        LayOutMethodTables(method->klass);
        return Target { method, method->klass->isInterface ? method : nullptr, method->slot };
    }
};
}
