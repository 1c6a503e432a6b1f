#pragma once
#include "Runtime/Serialize/Transfer/BasicStreamReadTransfer.h"

// Reads data stored in the opposite byte order: like StreamReadTransfer, with every value of 2, 4
// or 8 bytes reversed after reading.
class SwappedStreamReadTransfer : public BasicStreamReadTransfer<SwappedStreamReadTransfer, true>
{
public:
    using BasicStreamReadTransfer::BasicStreamReadTransfer;
};
