#pragma once
#include "Runtime/Serialize/Transfer/BasicStreamReadTransfer.h"

// Reads every field from the stream in the machine's byte order.
class StreamReadTransfer : public BasicStreamReadTransfer<StreamReadTransfer, false>
{
public:
    using BasicStreamReadTransfer::BasicStreamReadTransfer;
};
