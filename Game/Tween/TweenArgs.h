#pragma once
#include <initializer_list>

#include "Game/Tween/TweenKeys.h"
#include "Platform/Vaxo/VaxoCollections.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// A tween's argument table: the class library's Hashtable of lower-case string keys and boxed
// values, and its typed reads. A value read as a value type must be boxed as exactly that type;
// a reference read must be of the class (System.InvalidCastException otherwise).
namespace Game
{
using TweenArgs = VSystemHashtable;

template<const char* K>
bool HasArg(TweenArgs* args)
{
    return args->ContainsKey(TweenKeys::Key<K>());
}

template<const char* K>
VObject* ArgValue(TweenArgs* args)
{
    return args->get_Item(TweenKeys::Key<K>());
}

template<const char* K>
void SetArg(TweenArgs* args, VObject* value)
{
    args->set_Item(TweenKeys::Key<K>(), value);
}

template<class T>
VObject* BoxArg(T value)
{
    return Vaxo::Box(Vaxo::ClassOfType<T>(), &value);
}

// Whether the value is boxed as exactly T.
template<class T>
bool IsBoxed(const VObject* value)
{
    return value != nullptr && value->klass == Vaxo::ClassOfType<T>();
}

template<class T>
T UnboxExactly(VObject* value)
{
    if (value == nullptr)
        Vaxo::RaiseNullReferenceException();
    if (value->klass != Vaxo::ClassOfType<T>())
        Vaxo::RaiseInvalidCastException(value->klass, Vaxo::ClassOfType<T>());
    return *static_cast<const T*>(Vaxo::Unbox(value));
}

// MakeArgs of the (key, value) items, for script code that has them at hand.
TweenArgs* MakeArgsFrom(std::initializer_list<VObject*> pairs);

// The value under the key as T (raising as above).
template<class T, const char* K>
T ReadArg(TweenArgs* args)
{
    return UnboxExactly<T>(ArgValue<K>(args));
}

// The value under the key as T, or the fallback when the key is absent.
template<class T, const char* K>
T ReadArgOr(TweenArgs* args, T fallback)
{
    return HasArg<K>(args) ? ReadArg<T, K>(args) : fallback;
}

// A reference under the key as T* (null stays null).
template<class T, const char* K>
T* ReadRefArg(TweenArgs* args)
{
    return static_cast<T*>(Vaxo::CastClass(ArgValue<K>(args), Vaxo::ClassOfType<T*>()));
}
}
