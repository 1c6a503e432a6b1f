#pragma once
#include <cstdint>

// The bone matrices of one skinned mesh on the device, for skinning on the GPU (slots 74-77).
class GPUSkinPoseBuffer
{
public:
    virtual ~GPUSkinPoseBuffer() = default;
    // The bone count the buffer was last sized for.
    virtual int32_t GetBoneCapacity() const = 0;
};
