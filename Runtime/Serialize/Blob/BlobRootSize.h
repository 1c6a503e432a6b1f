#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>

// The stored size of a constant blob is reserved in its owner's arena before the blob is read, so
// that the whole blob lands in one block. A size the rest of the stream could not have produced
// (a blob takes at most this many bytes of memory per stream byte: math values widen from 12 to 16
// bytes and every array adds a link and alignment) comes from damaged data and is not reserved.
constexpr size_t kBlobMemoryPerStreamByte = 8;

template<class TransferVisitor>
bool IsPlausibleBlobSize(const TransferVisitor& transfer, uint32_t storedSize, size_t rootSize)
{
    if constexpr (requires { transfer.GetBytesLeft(); })
    {
        const size_t bytesLeft = transfer.GetBytesLeft();
        return bytesLeft >= std::numeric_limits<size_t>::max() / kBlobMemoryPerStreamByte ||
               storedSize <= bytesLeft * kBlobMemoryPerStreamByte + rootSize;
    }
    else
        return true;
}
