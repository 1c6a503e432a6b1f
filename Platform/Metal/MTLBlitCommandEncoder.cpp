/*
 * Carries out blit commands at the moment they are encoded: texture work goes to OpenGL ES and
 * buffer copies run on the CPU through the buffers' contents. Calls with null objects, or textures
 * without a GL name, are ignored without an error. The texture methods need the GL context that
 * owns the textures to be current.
 */
#include "Platform/Metal/MTLBlitCommandEncoder.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cstring>

#include "Platform/Metal/MTLResources.h"

namespace
{
// GL addresses array layers and depth slices through one z coordinate, while the Metal call passes
// them separately. With slice 2 and z 5, a 3D texture uses 5 and any other type uses 2.
GLint MetalCopyLayer(const MTLTexture* texture, uint64_t slice, uint64_t z)
{
    return static_cast<GLint>(texture->textureType() == MTLTextureType3D ? z : slice);
}
}

void MTLBlitCommandEncoder::generateMipmapsForTexture(MTLTexture* texture)
{
    // With a single level there is nothing below the base to fill.
    if (texture == nullptr || texture->GlTexture() == 0 || texture->mipmapLevelCount() < 2)
        return;
    // The texture stays bound to the active unit afterwards, so later code cannot count on its
    // earlier binding.
    glBindTexture(texture->GlTarget(), texture->GlTexture());
    glGenerateMipmap(texture->GlTarget());
}

void MTLBlitCommandEncoder::copyFromTexture(MTLTexture* source, uint64_t sourceSlice, uint64_t sourceLevel, MTLOrigin sourceOrigin,
                                            MTLSize size, MTLTexture* destination, uint64_t destinationSlice,
                                            uint64_t destinationLevel, MTLOrigin destinationOrigin)
{
    if (source == nullptr || destination == nullptr || source->GlTexture() == 0 || destination->GlTexture() == 0)
        return;
    // Copies texels directly between the two images, with no framebuffer, scaling or format
    // conversion. The depth is raised to at least 1, because GL would copy nothing for a depth of
    // 0.
    glCopyImageSubData(source->GlTexture(), source->GlTarget(), static_cast<GLint>(sourceLevel), static_cast<GLint>(sourceOrigin.x),
                       static_cast<GLint>(sourceOrigin.y), MetalCopyLayer(source, sourceSlice, sourceOrigin.z),
                       destination->GlTexture(), destination->GlTarget(), static_cast<GLint>(destinationLevel),
                       static_cast<GLint>(destinationOrigin.x), static_cast<GLint>(destinationOrigin.y),
                       MetalCopyLayer(destination, destinationSlice, destinationOrigin.z), static_cast<GLsizei>(size.width),
                       static_cast<GLsizei>(size.height), static_cast<GLsizei>(std::max<uint64_t>(1, size.depth)));
}

void MTLBlitCommandEncoder::copyFromBuffer(MTLBuffer* source, uint64_t sourceOffset, MTLBuffer* destination, uint64_t destinationOffset,
                                           uint64_t size)
{
    if (source == nullptr || destination == nullptr || sourceOffset + size > source->length() ||
        destinationOffset + size > destination->length())
        return;
    // memmove rather than memcpy, since source and destination may be the same buffer with
    // overlapping ranges, such as 100 bytes moved from offset 0 to offset 50.
    std::memmove(static_cast<uint8_t*>(destination->contents()) + destinationOffset,
                 static_cast<const uint8_t*>(source->contents()) + sourceOffset, size);
}

// Nothing is left to flush, as each command already ran when it was encoded.
void MTLBlitCommandEncoder::endEncoding()
{
}
