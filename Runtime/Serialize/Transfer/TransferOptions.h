#pragma once
#include <cstdint>

// The option word of one transfer, given by whoever starts it and passed unchanged to every
// TransferFields. Bits not named here belong to the classes that test them and are carried as they are.
using TransferOptions = uint32_t;
enum TransferOptionBits : uint32_t
{
    kTransferNoOptions = 0,
    // The data belongs to a serialized file: references are stored as {file, path} pairs.
    kTransferReadWriteFromSerializedFile = 1u << 0,
    // The type-tree builder numbers no field marked kTransferNoIndexInTree.
    kTransferSkipIndexOfMarkedFields = 1u << 5,
    // Component's m_GameObject is left out of every visitor.
    kTransferIgnoreGameObjectOfComponent = 1u << 6,
    // The checked reader byte-reverses every scalar it reads.
    kTransferSwapEndianess = 1u << 9,
    // The current tree of a class is built to compare it with a file's.
    kTransferBuildTreeForComparison = 1u << 13,
    // A copy of an object through memory.
    kTransferCopyThroughMemory = 1u << 14,
    // A read made for the persistent manager.
    kTransferLoadForPersistentManager = 1u << 23,
};

// Flags given with each field; stored in type trees, where a child inherits its parent's bits.
using TransferMetaFlags = uint32_t;
enum TransferMetaFlagBits : uint32_t
{
    kNoTransferFlags = 0,
    // Carried on m_FileID/m_PathID of every reference and on the "Array" node of every string.
    kTransferHideInEditor = 1u << 0,
    // A strong reference: the reference collector follows only these.
    kTransferStrongReference = 1u << 6,
    // An integer field that holds a bool (animation binds it as one).
    kTransferTreatIntegerAsBool = 1u << 8,
    // With kTransferSkipIndexOfMarkedFields the builder gives the field no index.
    kTransferNoIndexInTree = 1u << 12,
    // The stream is aligned to 4 bytes after this field.
    kTransferAlignAfter = 1u << 14,
    // Some descendant carries kTransferAlignAfter; set by the builder only.
    kTransferAnyChildAligns = 1u << 15,
    // A float or bool field that animation curves never bind.
    kTransferNotAnimatable = 1u << 23,
};
