#pragma once
#include <cstdint>

// Per-field flags handed to the transfer visitors with each field and kept in type trees.
enum TransferMetaFlags : uint32_t
{
    kTransferMetaNone = 0,
    kTransferMetaHidden = 1u << 0,
    kTransferMetaStrongReference = 1u << 6,
    kTransferMetaIntegerAsBool = 1u << 8,
    // Carried unchanged in type trees for the plain fields of settings classes.
    kTransferMetaSimpleField = 1u << 11,
    kTransferMetaAlignAfter = 1u << 14,
};
