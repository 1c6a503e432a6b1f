#pragma once
#include "Runtime/Serialize/Transfer/TransferOptions.h"

// Meta flags the object classes give their fields beyond the framework's own; the visitors carry
// them unchanged into type trees.
inline constexpr TransferMetaFlags kTransferIntegerAsBool = 1u << 8;
inline constexpr TransferMetaFlags kTransferSimpleField = 1u << 11;
