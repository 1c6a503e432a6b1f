#pragma once
#include <type_traits>

#include "Runtime/Core/Transfer/TransferVisitorKinds.h"

// What a visitor does with a class's fields, for TransferFields code whose reading and writing
// differ. The traits test the visitor types by name only, so they work before the visitors are
// defined; another visitor (a test double) specialises them.
template<class Visitor>
inline constexpr bool kTransferReads = std::is_same_v<Visitor, StreamReadTransfer> ||
                                       std::is_same_v<Visitor, SwappedStreamReadTransfer> ||
                                       std::is_same_v<Visitor, TypeTreeCheckedReader>;

// The writer, and the builder that describes fields without reading or writing them.
template<class Visitor>
inline constexpr bool kTransferWrites = std::is_same_v<Visitor, StreamWriteTransfer>;
template<class Visitor>
inline constexpr bool kTransferBuildsTypeTree = std::is_same_v<Visitor, TypeTreeBuilder>;

// The reference visitor sees only object references; other fields are skipped.
template<class Visitor>
inline constexpr bool kTransferVisitsReferencesOnly = std::is_same_v<Visitor, ReferenceRemapTransfer>;

// Whether the field just transferred was found in the stored data. Only a reader that follows a
// stored layout can miss a field; every other visitor always finds it.
template<class Visitor>
bool LastFieldWasRead(const Visitor& transfer)
{
    if constexpr (requires { transfer.DidReadLastField(); })
        return transfer.DidReadLastField();
    else
        return true;
}

// Whether the visitor byte-reverses the scalars it reads: the swapped reader always, the checked
// reader on data of the other byte order. Values whose bytes keep their stored order (packed
// colours) reverse once more.
template<class Visitor>
bool TransferReversesBytes(const Visitor& transfer)
{
    if constexpr (std::is_same_v<Visitor, SwappedStreamReadTransfer>)
        return true;
    else if constexpr (requires { transfer.ReversesBytes(); })
        return transfer.ReversesBytes();
    else
        return false;
}
