/*
 * Creates texture storage, uploads regions into it and reads colour data back. The requested pixel
 * format stays in the descriptor while a separate stored format says what OpenGL ES really holds;
 * the two differ when compressed data has to be decoded on the CPU. Uploads pass from
 * replaceRegion, which splits a region into single images, to WriteImage, which decodes, packs and
 * sends each one. A texture whose storage could not be made keeps the name 0, and uploads and
 * reads then do nothing. Decoded formats need a decoder registered before their first upload.
 */
#include "Platform/Metal/MTLTexture.h"

#include <GLES3/gl32.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLHalf.h"
#include "Platform/Metal/MTLPixelFormatTable.h"

namespace
{
// Shared by all textures and null until one is registered; WriteImage drops the image in that
// case.
MTLCompressedImageDecoder s_MetalDecoder = nullptr;

GLenum MetalTextureTarget(MTLTextureType type)
{
    switch (type)
    {
    case MTLTextureType2DMultisample: return GL_TEXTURE_2D_MULTISAMPLE;
    case MTLTextureTypeCube: return GL_TEXTURE_CUBE_MAP;
    case MTLTextureType2DArray: return GL_TEXTURE_2D_ARRAY;
    case MTLTextureType3D: return GL_TEXTURE_3D;
    default: return GL_TEXTURE_2D;
    }
}

// Cube faces have their own consecutive targets, so slice 2 is the positive Y face. Slices above 5
// are clamped to the last face; other targets ignore the slice.
GLenum MetalImageTarget(GLenum target, uint64_t slice)
{
    return target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(std::min<uint64_t>(slice, 5))
                                         : target;
}

// Copies rows of `rowBytes` from a source with its own row pitch into a packed buffer, swapping
// red and blue of 4-byte pixels when asked.
std::vector<uint8_t> MetalPackRows(const uint8_t* source, uint64_t sourcePitch, uint64_t rowBytes, uint64_t rows, bool swapRedBlue)
{
    // With 12-byte rows at a source pitch of 16, row 2 is read from byte 32 and written to byte
    // 24. The last source row needs only rowBytes, not a full pitch.
    std::vector<uint8_t> packed(rowBytes * rows);
    for (uint64_t row = 0; row < rows; ++row)
        std::memcpy(packed.data() + row * rowBytes, source + row * sourcePitch, rowBytes);
    if (swapRedBlue)
        for (size_t i = 0; i + 3 < packed.size(); i += 4)
            std::swap(packed[i], packed[i + 2]);
    return packed;
}
}

void MTLRegisterCompressedImageDecoder(MTLCompressedImageDecoder decoder)
{
    s_MetalDecoder = decoder;
}

MTLTexture::MTLTexture(MTLDevice* device, const MTLTextureDescriptor& descriptor) : m_Device(device)
{
    m_Descriptor.textureType = descriptor.textureType;
    m_Descriptor.pixelFormat = descriptor.pixelFormat;
    m_Descriptor.width = descriptor.width;
    m_Descriptor.height = descriptor.height;
    // Counts left at 0 mean one, since storage cannot be allocated with zero levels, layers or
    // samples.
    m_Descriptor.depth = std::max<uint64_t>(1, descriptor.depth);
    m_Descriptor.mipmapLevelCount = std::max<uint64_t>(1, descriptor.mipmapLevelCount);
    m_Descriptor.sampleCount = std::max<uint64_t>(1, descriptor.sampleCount);
    m_Descriptor.arrayLength = std::max<uint64_t>(1, descriptor.arrayLength);
    // PVRTC is always decoded, ASTC only when the device cannot sample it itself. The sRGB variant
    // is carried over so that sampling still converts to linear. WriteImage takes a stored format
    // that differs from the requested one as the sign to decode.
    const bool decoded = MTLIsPvrtcFormat(descriptor.pixelFormat) || (MTLIsAstcFormat(descriptor.pixelFormat) && !device->HasNativeAstc());
    m_StoredFormat = decoded ? (MTLIsSrgbFormat(descriptor.pixelFormat) ? MTLPixelFormatRGBA8Unorm_sRGB : MTLPixelFormatRGBA8Unorm)
                             : descriptor.pixelFormat;
    CreateStorage();
}

MTLTexture::~MTLTexture()
{
    m_Device->DeleteGlObject(MTLDevice::kGlTexture, m_GlTexture);
}

void MTLTexture::CreateStorage()
{
    const MTLGlFormat format = MTLGlFormatOf(m_StoredFormat);
    if (format.internalFormat == 0)
        return;
    // Empties the error queue so that the check at the end sees only errors raised by this
    // allocation.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    m_GlTarget = MetalTextureTarget(m_Descriptor.textureType);
    glGenTextures(1, &m_GlTexture);
    glBindTexture(m_GlTarget, m_GlTexture);
    const auto width = static_cast<GLsizei>(m_Descriptor.width);
    const auto height = static_cast<GLsizei>(m_Descriptor.height);
    const auto levels = static_cast<GLsizei>(m_Descriptor.mipmapLevelCount);
    switch (m_GlTarget)
    {
    case GL_TEXTURE_2D_MULTISAMPLE:
        glTexStorage2DMultisample(m_GlTarget, static_cast<GLsizei>(m_Descriptor.sampleCount), format.internalFormat, width, height, GL_TRUE);
        break;
    case GL_TEXTURE_2D_ARRAY:
        glTexStorage3D(m_GlTarget, levels, format.internalFormat, width, height, static_cast<GLsizei>(m_Descriptor.arrayLength));
        break;
    case GL_TEXTURE_3D:
        glTexStorage3D(m_GlTarget, levels, format.internalFormat, width, height, static_cast<GLsizei>(m_Descriptor.depth));
        break;
    // Also serves cube maps, where one call allocates all six faces.
    default: glTexStorage2D(m_GlTarget, levels, format.internalFormat, width, height); break;
    }
    if (m_GlTarget != GL_TEXTURE_2D_MULTISAMPLE)
    {
        // Levels count from 0, so a texture with 4 levels has 3 as its highest.
        glTexParameteri(m_GlTarget, GL_TEXTURE_MAX_LEVEL, levels - 1);
        if (m_Descriptor.pixelFormat == MTLPixelFormatA8Unorm)
        {
            // The single channel is stored as red. This makes a shader read zero colour and the
            // value in alpha, as it expects of an alpha-only format.
            const GLint swizzle[] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
            for (int i = 0; i < 4; ++i)
                glTexParameteri(m_GlTarget, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
        }
    }
    if (glGetError() != GL_NO_ERROR)
    {
        // Storage that failed, for want of memory or format support, is dropped, and the 0 name
        // marks the texture as unusable for later calls.
        glDeleteTextures(1, &m_GlTexture);
        m_GlTexture = 0;
    }
}

void MTLTexture::replaceRegion(const MTLRegion& region, uint64_t level, uint64_t slice, const void* bytes, uint64_t bytesPerRow,
                               uint64_t bytesPerImage)
{
    if (m_GlTexture == 0 || bytes == nullptr || region.size.width == 0 || region.size.height == 0)
        return;
    const uint64_t rowPitch = bytesPerRow != 0 ? bytesPerRow : MTLBytesPerRow(m_Descriptor.pixelFormat, region.size.width);
    // A pitch of 0 means tightly packed data. Image size counts rows of blocks, rounded up: with
    // blocks 4 high, 10 pixel rows take (10 + 3) / 4 = 3 block rows.
    const uint64_t imagePitch = bytesPerImage != 0 ? bytesPerImage
                                                   : rowPitch * ((region.size.height + MTLGlFormatOf(m_Descriptor.pixelFormat).blockHeight - 1) /
                                                                 MTLGlFormatOf(m_Descriptor.pixelFormat).blockHeight);
    const auto* source = static_cast<const uint8_t*>(bytes);
    // A depth of 0 still writes one image. Each step moves one image pitch in the source and one
    // layer in z.
    for (uint64_t z = 0; z < std::max<uint64_t>(1, region.size.depth); ++z)
    {
        MTLRegion image = region;
        image.origin.z = region.origin.z + z;
        image.size.depth = 1;
        WriteImage(image, level, slice, source + z * imagePitch, rowPitch);
    }
}

void MTLTexture::WriteImage(const MTLRegion& region, uint64_t level, uint64_t slice, const void* bytes, uint64_t rowPitch)
{
    const uint64_t width = region.size.width;
    const uint64_t height = region.size.height;
    std::vector<uint8_t> pixels;
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    if (m_StoredFormat != m_Descriptor.pixelFormat)
    {
        pixels.assign(width * height * 4, 0xFF);
        // If decoding fails the upload is skipped and the texture keeps what it held.
        if (s_MetalDecoder == nullptr || !s_MetalDecoder(m_Descriptor.pixelFormat, bytes, width, height, pixels.data()))
            return;
        data = pixels.data();
        // Decoded pixels are tightly packed RGBA, so the caller's pitch no longer applies.
        rowPitch = width * 4;
    }
    const MTLGlFormat format = MTLGlFormatOf(m_StoredFormat);
    const auto x = static_cast<GLint>(region.origin.x);
    const auto y = static_cast<GLint>(region.origin.y);
    const auto w = static_cast<GLsizei>(width);
    const auto h = static_cast<GLsizei>(height);
    const auto glLevel = static_cast<GLint>(level);
    const bool layered = m_GlTarget == GL_TEXTURE_2D_ARRAY || m_GlTarget == GL_TEXTURE_3D;
    // A 3D texture picks its layer by the region's z origin, an array by its slice.
    const auto layer = static_cast<GLint>(m_GlTarget == GL_TEXTURE_3D ? region.origin.z : slice);
    glBindTexture(m_GlTarget, m_GlTexture);
    if (format.compressed)
    {
        // Compressed uploads must pass exactly the size of the blocks covered, so padding between
        // source rows is removed first. OpenGL ES also wants the region to start on a block
        // boundary.
        const uint64_t rows = (height + format.blockHeight - 1) / format.blockHeight;
        const uint64_t rowBytes = MTLBytesPerRow(m_StoredFormat, width);
        std::vector<uint8_t> packed = MetalPackRows(data, rowPitch, rowBytes, rows, false);
        const auto size = static_cast<GLsizei>(packed.size());
        if (layered)
            glCompressedTexSubImage3D(m_GlTarget, glLevel, x, y, layer, w, h, 1, format.internalFormat, size, packed.data());
        else
            glCompressedTexSubImage2D(MetalImageTarget(m_GlTarget, slice), glLevel, x, y, w, h, format.internalFormat, size, packed.data());
        return;
    }
    // The swap turns blue-first pixels into the red-first order of the upload; getBytes undoes it.
    std::vector<uint8_t> packed = MetalPackRows(data, rowPitch, width * format.bytesPerPixel, height, format.swapRedBlue);
    if (layered)
        glTexSubImage3D(m_GlTarget, glLevel, x, y, layer, w, h, 1, format.format, format.type, packed.data());
    else
        glTexSubImage2D(MetalImageTarget(m_GlTarget, slice), glLevel, x, y, w, h, format.format, format.type, packed.data());
}

// Copies colour pixels of one level to the caller, through a framebuffer because OpenGL ES has no
// direct texture read. Arrays and 3D textures are read at layer 0 and cube maps at their first
// face; the region's z is not used. Rows come out in storage order, without a flip.
void MTLTexture::getBytes(void* bytes, uint64_t bytesPerRow, const MTLRegion& region, uint64_t level)
{
    const MTLGlFormat format = MTLGlFormatOf(m_StoredFormat);
    // Depth, stencil, compressed and multisample textures cannot be read by this path, so the
    // caller's memory is left untouched.
    if (m_GlTexture == 0 || format.compressed || format.depth || format.stencil || m_GlTarget == GL_TEXTURE_2D_MULTISAMPLE)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_Device->ReadFramebuffer());
    if (m_GlTarget == GL_TEXTURE_2D_ARRAY || m_GlTarget == GL_TEXTURE_3D)
        glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, m_GlTexture, static_cast<GLint>(level), 0);
    else
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, MetalImageTarget(m_GlTarget, 0), m_GlTexture,
                               static_cast<GLint>(level));
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    const uint64_t width = region.size.width;
    const uint64_t height = region.size.height;
    const uint64_t channels = format.format == GL_RED || format.format == GL_RED_INTEGER ? 1
                              : format.format == GL_RG || format.format == GL_RG_INTEGER ? 2
                              : format.format == GL_RGB ? 3 : 4;
    // Transfers the driver always accepts: 8-bit RGBA, float RGBA and integer RGBA.
    const GLenum readFormat = format.integer ? GL_RGBA_INTEGER : GL_RGBA;
    const GLenum readType = format.integer ? GL_UNSIGNED_INT : format.floatingPoint ? GL_FLOAT : GL_UNSIGNED_BYTE;
    const uint64_t readBytes = readType == GL_UNSIGNED_BYTE ? 1 : 4;
    // Four channels are read whatever the format has. Rows are then a multiple of 4 bytes, so the
    // default pack alignment adds no padding.
    std::vector<uint8_t> read(width * height * 4 * readBytes);
    glReadPixels(static_cast<GLint>(region.origin.x), static_cast<GLint>(region.origin.y), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), readFormat, readType, read.data());
    auto* out = static_cast<uint8_t*>(bytes);
    // Half floats are read as full floats and narrowed below, so a four-channel pixel shrinks from
    // 16 bytes to 8.
    const bool halves = format.type == GL_HALF_FLOAT;
    // Packed formats (5-6-5, 10-10-10-2, 11-11-10) are not read back.
    if (format.bytesPerPixel != channels * (halves ? 2 : readBytes))
        return;
    for (uint64_t row = 0; row < height; ++row)
    {
        uint8_t* destination = out + row * bytesPerRow;
        for (uint64_t column = 0; column < width; ++column)
        {
            // In an 8-bit region 4 pixels wide, row 1, column 2 starts at byte (4 + 2) * 4 = 24.
            const uint8_t* pixel = read.data() + (row * width + column) * 4 * readBytes;
            for (uint64_t c = 0; c < channels; ++c)
            {
                // Channels 0 and 2 trade places for blue-first formats, while green and alpha stay
                // put.
                const uint64_t sourceChannel = format.swapRedBlue && c != 1 && c != 3 ? 2 - c : c;
                const uint8_t* value = pixel + sourceChannel * readBytes;
                if (halves)
                {
                    float f;
                    // Copying the bytes avoids reading a float through a byte pointer, which the
                    // language does not allow.
                    std::memcpy(&f, value, 4);
                    const uint16_t h = MTLFloatToHalf(f);
                    std::memcpy(destination + (column * channels + c) * 2, &h, 2);
                }
                else
                    std::memcpy(destination + (column * channels + c) * readBytes, value, readBytes);
            }
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}
