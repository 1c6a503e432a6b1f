#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Strings/SharedConstString.h"
#include "Runtime/Objects/PPtr.h"

// How the visitors see a member's type: its stored type name and which kind of field it is.

template<class T>
struct TransferScalarTraits;
#define QUORL_TRANSFER_SCALAR(Type, Name)                 \
    template<>                                             \
    struct TransferScalarTraits<Type>                      \
    {                                                      \
        static constexpr const char* kTypeName = Name;     \
    };
QUORL_TRANSFER_SCALAR(bool, "bool")
QUORL_TRANSFER_SCALAR(char, "char")
QUORL_TRANSFER_SCALAR(int8_t, "SInt8")
QUORL_TRANSFER_SCALAR(uint8_t, "UInt8")
QUORL_TRANSFER_SCALAR(int16_t, "SInt16")
QUORL_TRANSFER_SCALAR(uint16_t, "UInt16")
QUORL_TRANSFER_SCALAR(int32_t, "int")
QUORL_TRANSFER_SCALAR(uint32_t, "unsigned int")
QUORL_TRANSFER_SCALAR(int64_t, "SInt64")
QUORL_TRANSFER_SCALAR(uint64_t, "UInt64")
QUORL_TRANSFER_SCALAR(float, "float")
QUORL_TRANSFER_SCALAR(double, "double")
#undef QUORL_TRANSFER_SCALAR

template<class T>
concept ScalarField = requires { TransferScalarTraits<T>::kTypeName; };

// Scalars whose every byte pattern is a valid value, so an array of them can be read as one block.
template<class T>
concept BlockScalarField = ScalarField<T> && !std::is_same_v<T, bool>;

template<class T>
struct IsTransferString : std::false_type {};
template<MemoryLabel Label>
struct IsTransferString<BasicEngineString<Label>> : std::true_type {};
template<>
struct IsTransferString<SharedConstString> : std::true_type {};
template<class T>
concept StringField = IsTransferString<T>::value;

template<class T>
struct IsTransferPPtr : std::false_type {};
template<class T>
struct IsTransferPPtr<PPtr<T>> : std::true_type
{
    using Pointee = T;
};
template<class T>
concept PPtrField = IsTransferPPtr<T>::value;

template<class T>
struct IsTransferPair : std::false_type {};
template<class First, class Second>
struct IsTransferPair<std::pair<First, Second>> : std::true_type {};
template<class T>
concept PairField = IsTransferPair<T>::value;

// Containers stored as a count and their elements. Vector-like ones are sized and filled in place;
// sets and maps are cleared and filled by insertion.
template<class T>
struct TransferContainerTraits
{
    static constexpr bool kIsContainer = false;
};
template<class T>
struct TransferVectorTraits
{
    static constexpr bool kIsContainer = true;
    static constexpr bool kInsertsElements = false;
    static constexpr const char* kTypeName = "vector";
    using Element = T;
};
template<class T>
struct TransferContainerTraits<dynamic_array<T>> : TransferVectorTraits<T> {};
template<class T, class Allocator>
struct TransferContainerTraits<std::vector<T, Allocator>> : TransferVectorTraits<T> {};
template<class T, class Compare, class Allocator>
struct TransferContainerTraits<std::set<T, Compare, Allocator>>
{
    static constexpr bool kIsContainer = true;
    static constexpr bool kInsertsElements = true;
    static constexpr const char* kTypeName = "set";
    using Element = T;
};
template<class Key, class Value>
struct TransferMapTraits
{
    static constexpr bool kIsContainer = true;
    static constexpr bool kInsertsElements = true;
    static constexpr const char* kTypeName = "map";
    using Element = std::pair<Key, Value>;
};
template<class Key, class Value, class Compare, class Allocator>
struct TransferContainerTraits<std::map<Key, Value, Compare, Allocator>> : TransferMapTraits<Key, Value> {};
template<class Key, class Value, class Compare, class Allocator>
struct TransferContainerTraits<std::multimap<Key, Value, Compare, Allocator>> : TransferMapTraits<Key, Value> {};
template<class T>
concept ContainerField = TransferContainerTraits<T>::kIsContainer;

// A struct that transfers its own fields and names its stored type.
template<class T>
concept StructField = requires {
    { T::GetTypeString() } -> std::convertible_to<const char*>;
};

template<class T>
const char* PPtrTypeName()
{
    static const EngineString name = EngineString("PPtr<") + T::GetClassNameStatic() + ">";
    return name.c_str();
}

// The stored type name of a member.
template<class T>
const char* TransferTypeName()
{
    if constexpr (ScalarField<T>)
        return TransferScalarTraits<T>::kTypeName;
    else if constexpr (StringField<T>)
        return "string";
    else if constexpr (PPtrField<T>)
        return PPtrTypeName<typename IsTransferPPtr<T>::Pointee>();
    else if constexpr (PairField<T>)
        return "pair";
    else if constexpr (ContainerField<T>)
        return TransferContainerTraits<T>::kTypeName;
    else
        return T::GetTypeString();
}

// The fewest stream bytes one value can take. Readers refuse counts whose elements could not fit
// in the bytes left; a struct counts as one byte so that no count can exceed the bytes left,
// unless it declares its fixed stream size as kStoredSize.
template<class T>
constexpr size_t MinimumStoredSize()
{
    if constexpr (ScalarField<T>)
        return sizeof(T);
    else if constexpr (StringField<T> || ContainerField<T>)
        return sizeof(int32_t);
    else if constexpr (PPtrField<T>)
        return sizeof(int32_t) + sizeof(int64_t);
    else if constexpr (PairField<T>)
        return MinimumStoredSize<typename T::first_type>() + MinimumStoredSize<typename T::second_type>();
    else if constexpr (requires { T::kStoredSize; })
        return T::kStoredSize;
    else
        return 1;
}
