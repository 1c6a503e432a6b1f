/*
 * Looks up descriptor classes by name and makes descriptors from them. A caller asks
 * MTLFrameworkBundle for the bundle, classNamed for a class and that class's alloc for a new
 * object. The classes sit in one constant table and are not freed, so a returned class pointer
 * stays valid until the process ends.
 */
#include <cstring>

#include "Platform/Metal/MTLDescriptors.h"

namespace
{
// Descriptor must derive from MTLObject and be default constructible, since alloc returns it as an
// MTLObject pointer.
template<class Descriptor>
class MetalDescriptorClass final : public MTLDescriptorClass
{
public:
    explicit MetalDescriptorClass(const char* name) : m_Name(name) {}
    const char* name() const override { return m_Name; }
    MTLObject* alloc() const override { return new Descriptor; }

private:
    // Not copied, so it must point at storage that outlives the class; the table passes string
    // literals.
    const char* m_Name;
};

// The attachment and layout descriptors are records inside their owners here; their classes
// still answer, and make a descriptor of the owning kind.
const MTLDescriptorClass* const kMetalDescriptorClasses[] = {
    new MetalDescriptorClass<MTLRenderPipelineDescriptor>("MTLRenderPipelineDescriptor"),
    new MetalDescriptorClass<MTLRenderPassDescriptor>("MTLRenderPassDescriptor"),
    new MetalDescriptorClass<MTLTextureDescriptor>("MTLTextureDescriptor"),
    new MetalDescriptorClass<MTLDepthStencilDescriptor>("MTLDepthStencilDescriptor"),
    new MetalDescriptorClass<MTLStencilDescriptor>("MTLStencilDescriptor"),
    new MetalDescriptorClass<MTLRenderPipelineDescriptor>("MTLRenderPipelineColorAttachmentDescriptor"),
    new MetalDescriptorClass<MTLRenderPassDescriptor>("MTLRenderPassColorAttachmentDescriptor"),
    new MetalDescriptorClass<MTLRenderPassDescriptor>("MTLRenderPassDepthAttachmentDescriptor"),
    new MetalDescriptorClass<MTLRenderPassDescriptor>("MTLRenderPassStencilAttachmentDescriptor"),
    new MetalDescriptorClass<MTLSamplerDescriptor>("MTLSamplerDescriptor"),
    new MetalDescriptorClass<MTLVertexDescriptor>("MTLVertexDescriptor"),
    new MetalDescriptorClass<MTLVertexDescriptor>("MTLVertexAttributeDescriptor"),
    new MetalDescriptorClass<MTLVertexDescriptor>("MTLVertexBufferLayoutDescriptor"),
    new MetalDescriptorClass<MTLRenderPassDescriptor>("MTLRenderPassAttachmentDescriptor"),
};
}

const MTLDescriptorClass* MTLBundle::classNamed(const std::string& name) const
{
    // Compares whole names. MTLVertexAttributeDescriptor finds a class whose alloc makes an
    // MTLVertexDescriptor, so the caller must cast to the owner.
    for (const MTLDescriptorClass* descriptorClass : kMetalDescriptorClasses)
        if (name == descriptorClass->name())
            return descriptorClass;
    return nullptr;
}

MTLBundle* MTLFrameworkBundle()
{
    static MTLBundle* bundle = new MTLBundle;
    return bundle;
}
