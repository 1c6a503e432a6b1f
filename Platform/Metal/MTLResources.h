#pragma once

#include <vector>

#include "Platform/Metal/MTLDescriptors.h"
#include "Platform/Metal/MTLTexture.h"
#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLTypes.h"

class MTLDevice;

// A buffer of shared storage: contents() is CPU memory, written at once; a draw that uses a range
// of it uploads that range to its OpenGL ES buffer when it changed since the last upload.
class MTLBuffer : public MTLObject
{
public:
    void* contents() { return m_Contents.data(); }
    uint64_t length() const { return m_Contents.size(); }

    MTLDevice* device() const { return m_Device; }
    // The OpenGL ES buffer with the range brought up to date.
    uint32_t SyncedGlBuffer(uint64_t offset, uint64_t length);

private:
    friend class MTLDevice;
    MTLBuffer(MTLDevice* device, const void* bytes, uint64_t length);
    ~MTLBuffer() override;

    MTLDevice* m_Device;
    std::vector<uint8_t> m_Contents;
    std::vector<uint8_t> m_Uploaded;
    uint32_t m_GlBuffer = 0;
};

// A sampler, with a comparing twin for units a function reads through a shadow sampler: those
// compare the reference with the texel (less or equal passes), as the function declares.
class MTLSamplerState : public MTLObject
{
public:
    uint32_t GlSampler(bool comparing = false) const { return comparing ? m_GlCompareSampler : m_GlSampler; }

private:
    friend class MTLDevice;
    MTLSamplerState(MTLDevice* device, const MTLSamplerDescriptor& descriptor);
    ~MTLSamplerState() override;

    MTLDevice* m_Device;
    uint32_t m_GlSampler = 0;
    uint32_t m_GlCompareSampler = 0;
};

struct MTLStencilFace
{
    MTLCompareFunction compare = MTLCompareFunctionAlways;
    MTLStencilOperation stencilFail = MTLStencilOperationKeep;
    MTLStencilOperation depthFail = MTLStencilOperationKeep;
    MTLStencilOperation pass = MTLStencilOperationKeep;
    uint32_t readMask = 0xFF;
    uint32_t writeMask = 0xFF;
};

class MTLDepthStencilState : public MTLObject
{
public:
    MTLCompareFunction depthCompare = MTLCompareFunctionAlways;
    bool depthWrite = false;
    bool stencilEnabled = false;
    MTLStencilFace front;
    MTLStencilFace back;

private:
    friend class MTLDevice;
    explicit MTLDepthStencilState(const MTLDepthStencilDescriptor& descriptor);
};
