/*
 * Picks the visitor operation at compile time from the traits of the member's type, so no branch
 * remains at run time.
 */
#pragma once
#include <cstdint>

#include "Runtime/Serialize/Transfer/TransferTypeTraits.h"

// Sends a member to the visitor operation that handles its kind of field.
template<class Visitor, class T>
void DispatchTransfer(Visitor& visitor, T& data, const char* name, uint32_t metaFlags)
{
    if constexpr (ScalarField<T>)
        visitor.TransferScalar(data, name, metaFlags);
    else if constexpr (StringField<T>)
        visitor.TransferString(data, name, metaFlags);
    else if constexpr (PPtrField<T>)
        visitor.TransferPPtr(data, name, metaFlags);
    else if constexpr (PairField<T>)
        visitor.TransferPair(data, name, metaFlags);
    else if constexpr (ContainerField<T>)
        visitor.TransferContainer(data, name, metaFlags);
    else
    {
        // The concept tests only GetTypeString; a type without TransferFields passes here and
        // fails to compile in a visitor that calls it.
        static_assert(StructField<T>, "a transferred struct needs GetTypeString and TransferFields");
        visitor.TransferStruct(data, name, metaFlags);
    }
}
