#pragma once
#include <cstdint>

#include "Runtime/Core/Strings/EngineString.h"

// Where an object's bulk data lies outside the object: a byte range of another file.
struct StreamingInfo
{
    uint32_t offset = 0;
    uint32_t size = 0;
    EngineString path;

    static const char* GetTypeString() { return "StreamingInfo"; }

    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(offset, "offset");
        transfer.Transfer(size, "size");
        transfer.Transfer(path, "path");
    }
};
