/*
 * Packs and unpacks the parameters of a remote instantiation through one shared header routine, so
 * writing and reading visit the fields in the same order, ending with the view ID count. The IDs
 * follow that count. Reading tests the count against the bits left before the list is sized.
 */
#include "Runtime/Network/Legacy/NetworkInstantiateCall.h"

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"

namespace
{
// The shortest form of a view ID.
constexpr uint64_t kSmallestViewIDBits = 16;

// The fields before the view IDs, in either direction.
void SerializeInstantiateHeader(BitStreamPacker& packer, NetworkInstantiateCall& call, int32_t& viewIDCount)
{
    packer.Serialize(call.group);
    for (uint32_t& word : call.guid.data)
    {
        int32_t value = int32_t(word);
        packer.Serialize(value);
        word = uint32_t(value);
    }
    char index = char(call.componentIndex);
    packer.Serialize(index);
    call.componentIndex = uint8_t(index);
    packer.Serialize(call.position, 0.0f);
    packer.Serialize(call.rotation, 0.0f);
    packer.Serialize(viewIDCount);
}
}

bool NetworkInstantiateCall::Write(NetKit::BitStream& stream) const
{
    BitStreamPacker packer(stream, false);
    NetworkInstantiateCall copy = *this;
    int32_t count = int32_t(viewIDs.size());
    SerializeInstantiateHeader(packer, copy, count);
    for (NetworkViewID& viewID : copy.viewIDs)
        packer.Serialize(viewID);
    return !packer.HasWriteErrors();
}

bool NetworkInstantiateCall::Read(NetKit::BitStream& stream)
{
    BitStreamPacker packer(stream, true);
    int32_t count = 0;
    SerializeInstantiateHeader(packer, *this, count);
    viewIDs.clear();
    // The sign test comes first, so widening to 64 bits cannot turn a negative count into a huge
    // one. With 40 unread bits, 2 IDs need 32 and pass, while 3 need 48 and fail.
    if (!packer.HasNoErrors() || count < 0 || uint64_t(count) * kSmallestViewIDBits > stream.GetNumberOfUnreadBits())
        return false;
    viewIDs.resize(size_t(count));
    for (NetworkViewID& viewID : viewIDs)
        packer.Serialize(viewID);
    return packer.HasNoErrors();
}
