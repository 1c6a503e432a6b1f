#pragma once
#include <type_traits>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoMethodTables.h"
#include "Platform/Vaxo/VaxoRef.h"

// Typed managed virtual calls from script code. A class or interface gives each slot a member
// that calls through the method table, one line each, so that the natural call dispatches:
//
//   struct Shape : VObject
//   {
//       int32_t SidesBody();                 // Shape's own body, declared .Virtual<&Shape::SidesBody>("Sides")
//       VAXO_DISPATCH(Sides, SidesBody)      // shape->Sides(): the override of shape's class
//   };
//   struct ICharacter                        // an interface: a tag type
//   {
//       void JumpSlot(float height);         // never defined, declared .Abstract<&ICharacter::JumpSlot>("Jump")
//       VAXO_DISPATCH(Jump, JumpSlot)        // character->Jump(2.0f): the implementation of its class
//   };
//   ICharacter* character = Vaxo::AsInterface<ICharacter>(object);   // null unless its class implements it
//
// The same calls written out: Vaxo::Virtual<&Shape::SidesBody>::Call(shape). F names the declared
// member (a class virtual, or an interface member declared with Abstract<F>); the argument types
// are F's, checked at compile time. The method record is found once per F and its slot kept, so a
// class call is a table index and an interface call an index into the class's table for that
// interface. Calling the body member by its own name is the non-virtual call (`base.Sides()`).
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

    static R Call(Self* self, A... args) { return Resolve(self)(self, args...); }

    // The thunk a call on self runs, raising what the call would when there is none. An object's
    // class never changes, so a caller that calls the same object often may keep it.
    static Thunk Resolve(Self* self)
    {
        CheckNotNull(self);
        static const Target target = FindTarget();
        const VClass* klass = self->klass;
        void* thunk = target.interfaceMethod == nullptr ? klass->thunkTable.data()[target.slot] : Detail::InterfaceThunk(klass, target.interfaceMethod);
        if (thunk == nullptr)
            thunk = DispatchTarget(self, target.method)->thunk;   // raises the fitting exception
        return reinterpret_cast<Thunk>(thunk);
    }

    static R Call(Ref<Self> self, A... args) { return Call(self.Get(), args...); }

    // From the dispatching member of a class or interface: `self` is the object itself.
    template<class S, class... Args>
    static R CallFrom(S* self, Args&&... args)
    {
        if constexpr (std::is_base_of_v<VObject, S>)
            return Call(self, static_cast<Args&&>(args)...);
        else
            return Call(reinterpret_cast<VObject*>(self), static_cast<Args&&>(args)...);
    }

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

// The object seen as the interface I for one call of its dispatching members, unchecked: the call
// raises what a managed call would when the object is null or its class does not implement I.
//   Vaxo::Via<IGameScreen>(current)->Enter();
template<class I>
I* Via(VObject* object)
{
    static_assert(!std::is_base_of_v<VObject, I>, "interfaces are tag types");
    return reinterpret_cast<I*>(object);
}

// The object as a reference to the interface I, whose dispatching members it can then be called
// through; null when the object is null or its class does not implement I.
template<class I>
I* AsInterface(VObject* object)
{
    static_assert(!std::is_base_of_v<VObject, I>, "interfaces are tag types");
    return object != nullptr && IsAssignableFrom(VClassOf<I>::Get(), object->klass) ? reinterpret_cast<I*>(object) : nullptr;
}
}

// A member `Name` that calls the method-table slot of this class's member `Slot` (declared
// Virtual or Abstract) with the arguments converted to Slot's parameters: one line per slot.
#define VAXO_DISPATCH(Name, Slot) \
    template<class... VaxoArgs> \
    decltype(auto) Name(VaxoArgs&&... args) \
    { \
        using VaxoSelf = std::remove_cvref_t<decltype(*this)>; \
        return ::Vaxo::Virtual<&VaxoSelf::Slot>::CallFrom(this, static_cast<VaxoArgs&&>(args)...); \
    }
