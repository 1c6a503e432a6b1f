/*
 * Computes a blob's size by building the blob rather than by adding up its described fields.
 * SetExactBlobSize looks the class up in kBlobHolders, encodes the described blob with
 * StoredValueCodec and passes the bytes to the holder's measure function. MeasureStoredBlob reads
 * them into an arena as the holder's root type and measures the resulting layout. Supporting
 * another class takes one more row in the table.
 */
#include "Tools/DataBuilder/StoredBlobSizes.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Kinemo/AvatarConstant.h"
#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Serialize/Blob/BlobRoot.h"
#include "Runtime/Serialize/Blob/BlobWriteTransfer.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Tools/DataBuilder/StoredValueCodec.h"

namespace
{
// The blob's size when its stored bytes read back whole.
template<class Root>
bool MeasureStoredBlob(const std::vector<uint8_t>& stored, uint32_t& size)
{
    kinemo::memory::ChainedAllocator arena;
    MemoryBlockReader stream(stored.data(), stored.size());
    StreamReadTransfer reader(stream, kTransferNoOptions, kMemTempAlloc);
    Root* root = nullptr;
    TransferBlobRoot(reader, arena, root, 0, "blob");
    // The position must equal the stored size: bytes left over mean that the type tree and the C++
    // root type disagree about the layout, even if the read itself did not fail.
    if (stream.HasFailed() || stream.GetPosition() != stored.size() || arena.HasFailed() || root == nullptr)
        return false;
    size = MeasureBlob(*root);
    return true;
}

struct BlobHolder
{
    ClassID classID;
    const char* sizeField;
    const char* blobField;
    // An instance of MeasureStoredBlob for the class's root type, which lets one table serve
    // unrelated types.
    bool (*measure)(const std::vector<uint8_t>& stored, uint32_t& size);
};

constexpr BlobHolder kBlobHolders[] = {
    {kClassIDAnimationClip, "m_MuscleClipSize", "m_MuscleClip", &MeasureStoredBlob<kinemo::ClipMuscleConstant>},
    {kClassIDAvatar, "m_AvatarSize", "m_Avatar", &MeasureStoredBlob<kinemo::AvatarConstant>},
    {kClassIDAnimatorController, "m_ControllerSize", "m_Controller", &MeasureStoredBlob<kinemo::ControllerConstant>},
};

// Looks at direct children only. The empty cursor returned for no match tests as false.
TypeTreeCursor FindChild(const TypeTreeCursor& parent, const char* name)
{
    for (TypeTreeCursor child = parent.FirstChild(); child; child = child.NextSibling())
        if (std::strcmp(child.GetName(), name) == 0)
            return child;
    return TypeTreeCursor();
}
}

bool SetExactBlobSize(ClassID classID, const TypeTreeCursor& root, rapidjson::Value& value, std::string& error)
{
    for (const BlobHolder& holder : kBlobHolders)
    {
        if (holder.classID != classID)
            continue;
        const TypeTreeCursor blob = FindChild(root, holder.blobField);
        std::vector<uint8_t> stored;
        uint32_t size = 0;
        const bool bigEndian = std::endian::native == std::endian::big;
        // Each test guards the next: RapidJSON's operator[] needs an existing member, and measure
        // needs the bytes Encode has produced. The size field must therefore be present already,
        // whatever number it holds.
        if (!blob || !value.IsObject() || !value.HasMember(holder.blobField) || !value.HasMember(holder.sizeField) ||
            !StoredValueCodec::Encode(blob, value[holder.blobField], bigEndian, stored, error) || !holder.measure(stored, size))
        {
            error = std::string("the blob in \"") + holder.blobField + "\" does not read back" + (error.empty() ? "" : ": " + error);
            return false;
        }
        value[holder.sizeField].SetUint(size);
    }
    return true;
}
