/*
 * Copies state between two objects by writing one to a temporary byte array and reading it into
 * the other. The bytes carry no layout description, so HaveSameLayout has to pass before anything
 * is written.
 */
#include "Runtime/Serialize/Transfer/CopyStoredState.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeComparison.h"

namespace
{
bool HaveSameLayout(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID())
        return false;
    if (!source.HasPerInstanceLayout())
        return true;
    TypeTree sourceTree;
    TypeTree destinationTree;
    // Built with the same option as the copy itself, so the trees compared describe the fields
    // that the copy visits.
    BuildTypeTree(source, sourceTree, kTransferCopyThroughMemory);
    BuildTypeTree(destination, destinationTree, kTransferCopyThroughMemory);
    return IsEqualTypeTree(TypeTreeCursor(&sourceTree, 0), TypeTreeCursor(&destinationTree, 0));
}
}

bool CopyStoredState(Object& source, Object& destination)
{
    if (!HaveSameLayout(source, destination))
    {
        ErrorString("Source and Destination Types do not match");
        return false;
    }
    dynamic_array<uint8_t> bytes(kMemSerialization);
    WriteObjectToBytes(source, bytes, kTransferCopyThroughMemory);
    ReadObjectFromBytes(destination, bytes, kTransferCopyThroughMemory);
    // Both calls need the new field values, so they follow the read.
    destination.CheckConsistency();
    destination.OnPostLoad(0);
    return true;
}
