/*
 * Holds the settings for samplers, depth and stencil states, pipelines and render passes, and the
 * interface for finding descriptor classes by name. A caller makes a descriptor, changes the
 * fields it needs and passes it to a device or command buffer call. Attachments, attributes and
 * layouts are stored by value in their owner and need no allocation of their own, while functions,
 * textures and stencil descriptors are held through MTLRef.
 */
#pragma once

#include <array>
#include <string>

#include "Platform/Metal/MTLFunction.h"
#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLTexture.h"
#include "Platform/Metal/MTLTypes.h"


// The descriptor classes: plain records whose values the device reads when it makes an object.
// They are reference counted like every object of the layer and copied with copy().

class MTLSamplerDescriptor : public MTLObject
{
public:
    MTLSamplerMinMagFilter minFilter = MTLSamplerMinMagFilterNearest;
    MTLSamplerMinMagFilter magFilter = MTLSamplerMinMagFilterNearest;
    // With this default only the base level is sampled, however many levels the texture has.
    MTLSamplerMipFilter mipFilter = MTLSamplerMipFilterNotMipmapped;
    MTLSamplerAddressMode sAddressMode = MTLSamplerAddressModeClampToEdge;
    MTLSamplerAddressMode tAddressMode = MTLSamplerAddressModeClampToEdge;
    // The third coordinate, which matters for 3D textures.
    MTLSamplerAddressMode rAddressMode = MTLSamplerAddressModeClampToEdge;
    uint64_t maxAnisotropy = 1;
};

class MTLStencilDescriptor : public MTLObject
{
public:
    MTLCompareFunction stencilCompareFunction = MTLCompareFunctionAlways;
    MTLStencilOperation stencilFailureOperation = MTLStencilOperationKeep;
    MTLStencilOperation depthFailureOperation = MTLStencilOperationKeep;
    MTLStencilOperation depthStencilPassOperation = MTLStencilOperationKeep;
    // Both masks default to all eight bits of a stencil value.
    uint32_t readMask = 0xFF;
    uint32_t writeMask = 0xFF;
};

class MTLDepthStencilDescriptor : public MTLObject
{
public:
    // By default every fragment passes and no depth is written, so the depth buffer neither
    // rejects anything nor changes.
    MTLCompareFunction depthCompareFunction = MTLCompareFunctionAlways;
    bool depthWriteEnabled = false;
    MTLRef<MTLStencilDescriptor> frontFaceStencil;
    MTLRef<MTLStencilDescriptor> backFaceStencil;
};

struct MTLVertexAttributeDescriptor
{
    MTLVertexFormat format = MTLVertexFormatInvalid;
    // Bytes from the start of a vertex. With offset 12 and a stride of 20, vertex 2 reads this
    // attribute at byte 2 * 20 + 12 = 52.
    uint64_t offset = 0;
    // Selects the entry in the descriptor's layouts that gives the stride, so it must stay below
    // kMTLMaxBufferIndices.
    uint64_t bufferIndex = 0;
};

struct MTLVertexBufferLayoutDescriptor
{
    uint64_t stride = 0;
    MTLVertexStepFunction stepFunction = MTLVertexStepFunctionPerVertex;
    // With a per-instance step function, the number of instances that share one element: at 2,
    // instances 0 and 1 read element 0, and instances 2 and 3 read element 1.
    uint64_t stepRate = 1;
};

// The first three limits size the arrays below, so indices run from 0 to the limit minus one, such
// as 0 to 30 for attributes. The arrays' operator[] is not required to check this.
constexpr int kMTLMaxVertexAttributes = 31;
constexpr int kMTLMaxBufferIndices = 31;
constexpr int kMTLMaxColorAttachments = 8;
constexpr int kMTLMaxTextureUnits = 16;

class MTLVertexDescriptor : public MTLObject
{
public:
    std::array<MTLVertexAttributeDescriptor, kMTLMaxVertexAttributes> attributes{};
    std::array<MTLVertexBufferLayoutDescriptor, kMTLMaxBufferIndices> layouts{};
};

struct MTLRenderPipelineColorAttachmentDescriptor
{
    MTLPixelFormat pixelFormat = MTLPixelFormatInvalid;
    bool blendingEnabled = false;
    // The default factors give source * 1 + destination * 0, so turning blending on alone still
    // writes the source colour unchanged.
    MTLBlendFactor sourceRGBBlendFactor = MTLBlendFactorOne;
    MTLBlendFactor destinationRGBBlendFactor = MTLBlendFactorZero;
    MTLBlendOperation rgbBlendOperation = MTLBlendOperationAdd;
    MTLBlendFactor sourceAlphaBlendFactor = MTLBlendFactorOne;
    MTLBlendFactor destinationAlphaBlendFactor = MTLBlendFactorZero;
    MTLBlendOperation alphaBlendOperation = MTLBlendOperationAdd;
    uint64_t writeMask = MTLColorWriteMaskAll;
};

class MTLRenderPipelineDescriptor : public MTLObject
{
public:
    MTLRef<MTLFunction> vertexFunction;
    MTLRef<MTLFunction> fragmentFunction;
    MTLRef<MTLVertexDescriptor> vertexDescriptor;
    std::array<MTLRenderPipelineColorAttachmentDescriptor, kMTLMaxColorAttachments> colorAttachments{};
    MTLPixelFormat depthAttachmentPixelFormat = MTLPixelFormatInvalid;
    MTLPixelFormat stencilAttachmentPixelFormat = MTLPixelFormatInvalid;
    uint64_t sampleCount = 1;
    bool alphaToCoverageEnabled = false;
};

struct MTLRenderPassAttachmentDescriptor
{
    MTLRef<MTLTexture> texture;
    uint64_t level = 0;
    uint64_t slice = 0;
    // Selects a plane of a 3D texture, whereas slice selects an array layer or cube face.
    uint64_t depthPlane = 0;
    // Under this default the old contents are undefined, so a pass that draws on top of existing
    // pixels has to ask for a load.
    MTLLoadAction loadAction = MTLLoadActionDontCare;
    MTLStoreAction storeAction = MTLStoreActionStore;
    MTLRef<MTLTexture> resolveTexture;
};

struct MTLRenderPassColorAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    MTLClearColor clearColor;
};

struct MTLRenderPassDepthAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    // The far end of the depth range, so with a less comparison any nearer fragment passes after
    // the clear.
    double clearDepth = 1.0;
};

struct MTLRenderPassStencilAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    uint32_t clearStencil = 0;
};

class MTLRenderPassDescriptor : public MTLObject
{
public:
    std::array<MTLRenderPassColorAttachmentDescriptor, kMTLMaxColorAttachments> colorAttachments{};
    MTLRenderPassDepthAttachmentDescriptor depthAttachment;
    MTLRenderPassStencilAttachmentDescriptor stencilAttachment;
};

// The framework bundle: the device's descriptor classes are looked up in it by name. A class
// answers its name and makes a new descriptor of its kind.
class MTLDescriptorClass
{
public:
    virtual ~MTLDescriptorClass() = default;
    virtual const char* name() const = 0;
    // The static type is MTLObject, so the caller casts to the kind that the class makes.
    virtual MTLObject* alloc() const = 0;
};

class MTLBundle : public MTLObject
{
public:
    // Null for a name the framework does not have.
    const MTLDescriptorClass* classNamed(const std::string& name) const;
};

// The framework bundle of the process (not retained).
MTLBundle* MTLFrameworkBundle();
