/*
 * Runs an object's own VirtualTransfer against a memory stream, once for writing and once for
 * reading. Both directions need the same options, because these decide, for one, how references
 * are stored.
 */
#include "Runtime/Serialize/Transfer/ObjectBytes.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"

namespace
{
const char* const kMemoryStreamName = "MemoryStream";
}

void WriteObjectToBytes(Object& object, dynamic_array<uint8_t>& bytes, TransferOptions options)
{
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer transfer(stream, options);
    object.VirtualTransfer(transfer);
    // Taken before Complete trims the array, to compare with the final size.
    size_t written = stream.GetPosition();
    if (!stream.Complete() || written != bytes.size())
        ErrorString("Error while writing serialized data.");
}

bool ReadObjectFromBytes(Object& object, const dynamic_array<uint8_t>& bytes, TransferOptions options)
{
    MemoryBlockReader stream(bytes.data(), bytes.size(), kMemoryStreamName);
    StreamReadTransfer transfer(stream, options, object.GetMemoryLabel());
    object.VirtualTransfer(transfer);
    // Skip and Align move the cursor without a range check, so the position is tested too:
    // aligning after 5 of 5 bytes gives 8 without marking the reader failed.
    if (stream.HasFailed() || stream.GetPosition() > bytes.size())
    {
        ErrorString("Error while reading serialized data.");
        return false;
    }
    return true;
}
