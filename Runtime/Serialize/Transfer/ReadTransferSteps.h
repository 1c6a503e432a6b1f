#pragma once
#include <cstdint>
#include <utility>

#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Serialize/Transfer/TransferContainerAccess.h"

// The steps the readers of stored data share, whatever they check of the stored layout.

// A pointer from its stored reference: through the file's table when reading a serialized file,
// else the stored file id taken as the instance.
template<class P>
P PPtrFromStoredReference(const LocalObjectRef& ref, bool fromSerializedFile)
{
    return fromSerializedFile ? P(FileAndPathIDToInstanceID(ref)) : P(ref.m_FileID);
}

// A map entry: its key (made writable) as "first", then its value as "second".
template<class Reader, class Pair>
void ReadPairFields(Reader& reader, Pair& pair)
{
    reader.Transfer(MutableKey(pair.first), "first");
    reader.Transfer(pair.second, "second");
}

// A set-like container read again: cleared, then each of the count elements read and inserted.
template<class C, class ReadElement>
void InsertReadElements(C& container, int32_t count, ReadElement read)
{
    using Element = typename TransferContainerTraits<C>::Element;
    container.clear();
    for (int32_t i = 0; i < count; ++i)
    {
        Element element{};
        read(element, i);
        container.insert(std::move(element));
    }
}
