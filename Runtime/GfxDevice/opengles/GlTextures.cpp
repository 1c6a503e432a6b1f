/*
 * Allocates, fills, samples, copies and deletes GL textures, samplers and renderbuffers, and blits
 * between framebuffers. Formats arrive as GlFormat numbers, and the flags that
 * m_Translation->Describe gives for them pick between immutable, compressed and plain calls.
 * Texture and sampler binds go through the cache in m_State, which skips repeated GL calls while
 * m_StateValid is true. Allocation and upload bind their texture for one scope and put the earlier
 * one back, whereas the sampling, compare, swizzle, sparse and page commit methods act on the
 * texture the caller has bound on the active unit.
 */
#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/Image/MipLevelCount.h"

namespace
{
const DeviceCapabilities& DeviceCaps()
{
    return GetDeviceCapabilities();
}

// Both values count as no object. The delete methods store kGlNoObject in the caller's variable,
// so deleting through the same variable twice does nothing the second time.
bool IsNoTextureObject(uint32_t name)
{
    return name == 0 || name == kGlNoObject;
}

// These dimensions need the 3D forms of the GL calls. Cube maps are left out because their faces
// go through the 2D calls.
bool IsLayered(int dimension)
{
    return dimension == kGlTexDim3D || dimension == kGlTexDim2DArray;
}

// The smallest image side whose blocks a format still fills.
int MinimumBlockSide(GlFormat format, int dimension, uint32_t flags)
{
    switch (format)
    {
    case 40: case 41: case 44: case 45: // PVRTC 2 bits per pixel
        return 16;
    case 42: case 43: case 46: case 47: // PVRTC 4 bits per pixel
        return dimension == kGlTexDim2D ? 8 : 16;
    default:
        // A side of 1 leaves the mip count of a 2D texture as it was asked for.
        return (flags & kGlFormatCompressed4x4Blocks) ? 4 : 1;
    }
}

// The number of mips to allocate so that the smallest level stays at least one block.
int LimitMipCountToBlocks(GlFormat format, const GlFormatDesc& desc, int dimension, int mipCount, int depth)
{
    if (mipCount <= 1)
        return mipCount;
    const int block = MinimumBlockSide(format, dimension, desc.flags);
    // A block of side 4 has a chain of its own, 4, 2 and 1, and the levels after its first are
    // smaller than a block.
    const int blockMips = CalculateMipLevelCount(block, block, dimension == kGlTexDim3D ? depth : 1);
    // A 256 pixel texture with 9 mips and 4x4 blocks keeps 9 + 1 - 3 = 7 levels and ends at 4x4.
    // When the block's chain is longer than the requested one the formula would reach zero or
    // less, so one level is kept.
    return blockMips > mipCount ? 1 : mipCount + 1 - blockMips;
}

// Wrap, filters and anisotropy, the parameters textures and sampler objects share; set(name, value)
// sets one of them.
template<class SetParameter>
void SetWrapFilterAndAnisotropy(SetParameter set, GlFilterMode filter, uint32_t wrap, int anisotropy, bool mipmapped)
{
    const DeviceCapabilities& caps = DeviceCaps();
    const GLint wrapMode = static_cast<GLint>(GlWrapMode(wrap));
    set(GL_TEXTURE_WRAP_S, wrapMode);
    set(GL_TEXTURE_WRAP_T, wrapMode);
    // Contexts without 3D textures do not know the R coordinate and would raise an error.
    if (caps.has3DTexture)
        set(GL_TEXTURE_WRAP_R, wrapMode);
    set(GL_TEXTURE_MAG_FILTER, static_cast<GLint>(GlMagFilter(filter)));
    set(GL_TEXTURE_MIN_FILTER, static_cast<GLint>(GlMinFilter(filter, mipmapped)));
    // Zero or less leaves the parameter untouched. Larger requests are capped, so 16 on a device
    // with a limit of 8 sets 8.
    if (anisotropy > 0 && caps.hasAnisoFilter)
        set(GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(caps.maxAnisotropy, anisotropy));
}

// Binds a texture on the active unit for the length of a scope and binds back what was there.
class ScopedTextureBinding
{
public:
    ScopedTextureBinding(GlApi& api, uint32_t texture, int dimension) : m_Api(api)
    {
        const GlStateCache& state = api.State();
        // The cached unit can be out of range before the first reset. Index 0 keeps the array
        // access valid, and BindTexture makes the same choice, so both use the same slot.
        const uint32_t unit = state.activeTextureUnit < kGlMaxTextureUnits ? state.activeTextureUnit : 0;
        m_Texture = state.textures[unit];
        // A slot with no recorded dimension falls back to 2D, so that the destructor has a real
        // target to bind to.
        m_Dimension = state.textureDimensions[unit] != 0 ? state.textureDimensions[unit] : kGlTexDim2D;
        api.BindTexture(texture, dimension);
    }
    // Goes through BindTexture so that the cache stays in step with GL. The active unit must not
    // change within the scope, or the old texture would return on the wrong unit.
    ~ScopedTextureBinding() { m_Api.BindTexture(m_Texture, m_Dimension); }

private:
    GlApi& m_Api;
    uint32_t m_Texture;
    int m_Dimension;
};
} // namespace

void GlApi::SetActiveTextureUnit(uint32_t unit)
{
    // While the cache is invalid its number says nothing about GL, so the call is made even if the
    // units agree.
    if (m_StateValid && m_State.activeTextureUnit == unit)
        return;
    m_State.activeTextureUnit = unit;
    glActiveTexture(GL_TEXTURE0 + unit);
}

void GlApi::BindTexture(uint32_t texture, int dimension)
{
    const uint32_t unit = m_State.activeTextureUnit < kGlMaxTextureUnits ? m_State.activeTextureUnit : 0;
    // Comparing the name is enough, since GL fixes a texture's target when it is first bound.
    if (m_StateValid && m_State.textures[unit] == texture)
        return;
    m_State.textures[unit] = texture;
    // Kept so that ScopedTextureBinding and DeleteTexture can later bind to the same target.
    m_State.textureDimensions[unit] = dimension;
    glBindTexture(m_Translation->TextureTarget(dimension), texture);
}

void GlApi::BindTextureOnUnit(uint32_t unit, uint32_t texture, int dimension)
{
    // The unit comes first because both glBindTexture and the cache slot follow the active unit.
    // It stays active afterwards.
    SetActiveTextureUnit(unit);
    BindTexture(texture, dimension);
}

void GlApi::BindSampler(uint32_t unit, uint32_t sampler)
{
    // Samplers are bound by unit number, so the active texture unit plays no part. The unit
    // indexes the cache unchecked and must be within its size.
    if (m_StateValid && m_State.samplers[unit] == sampler)
        return;
    m_State.samplers[unit] = sampler;
    glBindSampler(unit, sampler);
}

uint32_t GlApi::GenTexture()
{
    GLuint name = 0;
    // This only reserves a name; the texture takes its target at the first bind, as in
    // AllocateTexture.
    glGenTextures(1, &name);
    return name;
}

int GlApi::FullMipChainLength(int dimension, int width, int height, int depth)
{
    // Depth shrinks from level to level only in 3D textures. For an array it is a layer count and
    // must not add mips.
    return CalculateMipLevelCount(width, height, dimension == kGlTexDim3D ? depth : 1);
}

uint32_t GlApi::CreateTexture(int dimension, GlFormat format, int mipCount, int width, int height, int depth)
{
    const uint32_t texture = GenTexture();
    // The level count may come out lower than mipCount and is not passed on here. A caller that
    // needs it can use GenTexture and AllocateTexture instead.
    AllocateTexture(texture, dimension, format, mipCount, width, height, depth);
    return texture;
}

int GlApi::AllocateTexture(uint32_t texture, int dimension, GlFormat format, int mipCount, int width, int height,
                           int depth)
{
    const DeviceCapabilities& caps = DeviceCaps();
    const GlFormatDesc& desc = m_Translation->Describe(format);
    const int count = LimitMipCountToBlocks(format, desc, dimension, mipCount, depth);
    ScopedTextureBinding binding(*this, texture, dimension);
    const uint32_t target = m_Translation->TextureTarget(dimension);

    if (caps.gles.hasTextureStorage)
    {
        GLint immutable = 0;
        glGetTexParameteriv(target, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
        // Immutable storage can be specified only once, and a second glTexStorage call would be a
        // GL error. The texture keeps what it has and only the count is worked out again.
        if (immutable == 1)
            return count;
    }
    // GL's default min filter reads mips, which would leave a texture with a single level
    // incomplete.
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, count > 1 ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (caps.gles.hasTextureBaseLevel)
        glTexParameteri(target, GL_TEXTURE_BASE_LEVEL, 0);
    // GL's default maximum level is 1000. Ending at count - 1 makes a chain complete that stops
    // early, such as 7 levels for 256 pixels.
    if (caps.hasTextureMaxLevel)
        glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, count - 1);

    // glTexStorage reserves all levels at once, and for a cube map all six faces, so no loop is
    // needed.
    if (desc.flags & kGlFormatImmutableStorage)
    {
        if (IsLayered(dimension))
            glTexStorage3D(target, count, desc.internalFormat, width, height, depth);
        else
            glTexStorage2D(target, count, desc.internalFormat, width, height);
        return count;
    }

    // Without immutable storage each cube face is specified by itself. The face targets have
    // consecutive values, so POSITIVE_X + face reaches all six.
    const bool cube = dimension == kGlTexDimCube;
    const int faces = cube ? 6 : 1;
    if (desc.flags & kGlFormatCompressed)
    {
        if (IsLayered(dimension))
            glCompressedTexImage3D(target, 0, desc.internalFormat, width, height, depth, 0, 0, nullptr);
        else
            for (int face = 0; face < faces; ++face)
                glCompressedTexImage2D(cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : target, 0, desc.internalFormat,
                                       width, height, 0, 0, nullptr);
    }
    else
    {
        // ES 2.0 takes the pixel format as internal format.
        const GLint internal = caps.gles.level == kGlContextLevelES20 ? desc.externalFormat : desc.internalFormat;
        if (IsLayered(dimension))
            glTexImage3D(target, 0, internal, width, height, depth, 0, desc.externalFormat, desc.type, nullptr);
        else
            for (int face = 0; face < faces; ++face)
                glTexImage2D(cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : target, 0, internal, width, height, 0,
                             desc.externalFormat, desc.type, nullptr);
    }
    // The calls above define level 0 only; this one asks GL for the rest of the chain.
    if (count >= 2)
        glGenerateMipmap(target);
    return count;
}

// Gives the bound texture sparse storage. The tile sizes are written even when the size check
// fails, but sparseLevels is set only once the check has passed.
bool GlApi::CreateSparseTexture(int dimension, GlFormat format, int mipCount, int width, int height, int& tileWidth,
                                int& tileHeight, int& sparseLevels)
{
    const GlFormatDesc& desc = m_Translation->Describe(format);
    const uint32_t target = m_Translation->TextureTarget(dimension);
    glGetInternalformativ(target, desc.internalFormat, GL_VIRTUAL_PAGE_SIZE_X_ARB, 1, &tileWidth);
    glGetInternalformativ(target, desc.internalFormat, GL_VIRTUAL_PAGE_SIZE_Y_ARB, 1, &tileHeight);
    // A size fits when it is a whole number of tiles: with tiles of 128, 1024 fits and 1000 leaves
    // 104 over. A tile of -1 accepts any size, and 0 is handled apart to avoid dividing by zero.
    auto fits = [](int size, int tile) {
        if (tile == -1)
            return true;
        return tile == 0 ? size == 0 : size % tile == 0;
    };
    if (!fits(width, tileWidth) || !fits(height, tileHeight))
    {
        const std::string message = FormatString("Sparse textures on OpenGL must be multiple of tile size. Tile size "
                                                 "for this format is %ix%i; trying to create texture of size %ix%i",
                                                 tileWidth, tileHeight, width, height);
        PostLogMessage(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
        return false;
    }
    // The sparse flag has to be set before the storage is made, because it cannot change once the
    // texture is immutable.
    glTexParameteri(target, GL_TEXTURE_SPARSE_ARB, 1);
    glTexStorage2D(target, mipCount, desc.internalFormat, width, height);
    sparseLevels = 0;
    glGetTexParameteriv(target, GL_NUM_SPARSE_LEVELS_ARB, &sparseLevels);
    // Levels from sparseLevels on form the mip tail, which GL commits as a whole, so one call is
    // enough. With a width of 1024 and 4 sparse levels, the call names level 4 at 1024 >> 4 = 64
    // pixels.
    if (sparseLevels < mipCount)
        glTexPageCommitment(target, sparseLevels, 0, 0, 0, std::max(1, width >> sparseLevels),
                            std::max(1, height >> sparseLevels), 1, GL_TRUE);
    return true;
}

void GlApi::CommitTexturePages(int dimension, int level, int x, int y, int z, int width, int height, int depth,
                               bool commit)
{
    // GL wants offsets and sizes in whole tiles, except where the region reaches the edge of the
    // level.
    glTexPageCommitment(m_Translation->TextureTarget(dimension), level, x, y, z, width, height, depth, commit);
}

void GlApi::DeleteTexture(uint32_t& texture)
{
    if (IsNoTextureObject(texture))
        return;
    // The loop below switches units, so the active one is remembered and put back.
    const uint32_t active = m_State.activeTextureUnit;
    const int units = std::min(DeviceCaps().maxTextureUnits, kGlMaxTextureUnits);
    // GL unbinds a deleted texture itself, but the cache would keep its name. GL may hand that
    // name out again, and BindTexture would then skip a bind that is needed.
    for (int unit = 0; unit < units; ++unit)
        if (m_State.textures[unit] == texture)
            BindTextureOnUnit(unit, 0, m_State.textureDimensions[unit]);
    // Before the first reset no unit is known to be active, and none is restored.
    if (active < kGlMaxTextureUnits && (active != m_State.activeTextureUnit || !m_StateValid))
    {
        m_State.activeTextureUnit = active;
        glActiveTexture(GL_TEXTURE0 + active);
    }
    glDeleteTextures(1, &texture);
    texture = kGlNoObject;
}

// Uploads one whole level of a 2D image, cube face, array layer or 3D volume. faceOrLayer picks
// the face or layer and is ignored otherwise. Array layers always take a sub-image call, so their
// storage must exist already.
void GlApi::UploadTextureLevel(uint32_t texture, int dimension, int faceOrLayer, GlFormat format, int level, int width,
                               int height, int depth, int imageBytes, const void* data)
{
    const GlFormatDesc& desc = m_Translation->Describe(format);
    ScopedTextureBinding binding(*this, texture, dimension);
    const uint32_t target = dimension == kGlTexDimCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + faceOrLayer
                                                       : m_Translation->TextureTarget(dimension);
    const bool arrayLayer = dimension == kGlTexDim2DArray;
    const bool compressed = (desc.flags & kGlFormatCompressed) != 0;
    // Immutable storage can be filled but not specified again. For an array a full image call
    // would replace all layers instead of one.
    if (compressed && (arrayLayer || (desc.flags & kGlFormatImmutableStorage)))
    {
        if (arrayLayer)
            glCompressedTexSubImage3D(target, level, 0, 0, faceOrLayer, width, height, depth, desc.internalFormat,
                                      imageBytes, data);
        else
            glCompressedTexSubImage2D(target, level, 0, 0, width, height, desc.internalFormat, imageBytes, data);
    }
    else if (compressed)
    {
        // Mutable storage is defined here level by level, so the level need not exist beforehand.
        glCompressedTexImage2D(target, level, desc.internalFormat, width, height, 0, imageBytes, data);
    }
    else if (desc.flags & kGlFormatImmutableStorage)
    {
        if (IsLayered(dimension))
            glTexSubImage3D(target, level, 0, 0, arrayLayer ? faceOrLayer : 0, width, height, depth,
                            desc.externalFormat, desc.type, data);
        else
            glTexSubImage2D(target, level, 0, 0, width, height, desc.externalFormat, desc.type, data);
    }
    else
    {
        // This must match the choice in AllocateTexture, or the levels would differ in format and
        // the texture would be incomplete.
        const GLint internal = DeviceCaps().gles.level == kGlContextLevelES20 ? desc.externalFormat : desc.internalFormat;
        if (arrayLayer)
            glTexSubImage3D(target, level, 0, 0, faceOrLayer, width, height, depth, desc.externalFormat, desc.type, data);
        else if (dimension == kGlTexDim3D)
            glTexImage3D(target, level, internal, width, height, depth, 0, desc.externalFormat, desc.type, data);
        else
            glTexImage2D(target, level, internal, width, height, 0, desc.externalFormat, desc.type, data);
    }
}

// The level must already have storage. z and depth count only for uncompressed 3D textures.
// Compressed regions have to start on a block boundary: with 4x4 blocks x may be 8 but not 6.
void GlApi::UploadTextureRegion(uint32_t texture, int dimension, GlFormat format, int level, int x, int y, int z,
                                int width, int height, int depth, int imageBytes, const void* data)
{
    const GlFormatDesc& desc = m_Translation->Describe(format);
    ScopedTextureBinding binding(*this, texture, dimension);
    const uint32_t target = m_Translation->TextureTarget(dimension);
    if (desc.flags & kGlFormatCompressed)
        glCompressedTexSubImage2D(target, level, x, y, width, height, desc.internalFormat, imageBytes, data);
    else if (dimension == kGlTexDim3D)
        glTexSubImage3D(target, level, x, y, z, width, height, depth, desc.externalFormat, desc.type, data);
    else
        glTexSubImage2D(target, level, x, y, width, height, desc.externalFormat, desc.type, data);
}

void GlApi::GenerateMipmaps(uint32_t texture, int dimension)
{
    // The chain is built from the base level, so its pixels have to be uploaded first.
    ScopedTextureBinding binding(*this, texture, dimension);
    glGenerateMipmap(m_Translation->TextureTarget(dimension));
}

void GlApi::SetTextureSampling(int dimension, GlFilterMode filter, uint32_t wrap, int anisotropy, bool mipmapped,
                               int shadowCompareMode, float mipBias, bool sRGBDecode)
{
    const DeviceCapabilities& caps = DeviceCaps();
    const uint32_t target = m_Translation->TextureTarget(dimension);
    SetWrapFilterAndAnisotropy([&](GLenum name, GLint value) { glTexParameteri(target, name, value); }, filter, wrap,
                               anisotropy, mipmapped);
    // Desktop GL has the per-texture mip bias; OpenGL ES does not.
    if (caps.gles.isDesktopLevel)
        glTexParameterf(target, GL_TEXTURE_LOD_BIAS, mipBias);
    SetTextureCompareMode(dimension, shadowCompareMode);
    if (caps.gles.hasSRGBDecode)
        glTexParameteri(target, GL_TEXTURE_SRGB_DECODE_EXT, static_cast<GLint>(GlSRGBDecode(sRGBDecode)));
}

void GlApi::SetTextureCompareMode(int dimension, int shadowCompareMode)
{
    if (!DeviceCaps().hasShadowSamplers)
        return;
    const uint32_t target = m_Translation->TextureTarget(dimension);
    // 0 turns on depth comparison, 1 returns the plain stored value, and any other number leaves
    // the texture's mode alone.
    if (shadowCompareMode == 0)
    {
        glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    else if (shadowCompareMode == 1)
    {
        glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }
}

void GlApi::SetTextureSwizzle(int dimension, GlSwizzleMode swizzle)
{
    const uint32_t target = m_Translation->TextureTarget(dimension);
    const std::array<uint32_t, 4>& sources = GlSwizzleSources(swizzle);
    const GLenum channels[4] = {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A};
    // Channels are set one by one because OpenGL ES lacks the combined RGBA parameter.
    for (int channel = 0; channel < 4; ++channel)
        glTexParameteri(target, channels[channel], static_cast<GLint>(sources[channel]));
}

bool GlApi::CopyTextureImage(uint32_t source, int sourceDimension, int sourceLevel, int sourceX, int sourceY,
                             int sourceZ, uint32_t destination, int destinationDimension, int destinationLevel,
                             int destinationX, int destinationY, int destinationZ, int sliceCount, int mipCount,
                             int width, int height, int depth)
{
    // False means nothing was copied and the caller needs another way. True means the copies were
    // issued; GL errors are not checked.
    if (!DeviceCaps().gles.hasCopyImage || sliceCount < 1)
        return false;
    const uint32_t sourceTarget = m_Translation->TextureTarget(sourceDimension);
    const uint32_t destinationTarget = m_Translation->TextureTarget(destinationDimension);
    for (int slice = 0; slice < sliceCount; ++slice)
        for (int mip = 0; mip < mipCount; ++mip)
        {
            // Array depth is a layer count and stays the same at each mip. Halved sizes stop at 1,
            // so a 64x5 image is copied as 8x1 at mip 3.
            const int mipDepth = destinationDimension == kGlTexDim3D ? std::max(1, depth >> mip) : depth;
            glCopyImageSubData(source, sourceTarget, sourceLevel + mip, sourceX, sourceY, sourceZ + slice, destination,
                               destinationTarget, destinationLevel + mip, destinationX, destinationY,
                               destinationZ + slice, std::max(1, width >> mip), std::max(1, height >> mip), mipDepth);
        }
    return true;
}

uint32_t GlApi::CreateSampler(GlFilterMode filter, uint32_t wrap, int anisotropy)
{
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    SetWrapFilterAndAnisotropy([&](GLenum name, GLint value) { glSamplerParameteri(sampler, name, value); }, filter,
                               wrap, anisotropy, false);
    return sampler;
}

void GlApi::DeleteSampler(uint32_t& sampler)
{
    if (!IsNoTextureObject(sampler))
        glDeleteSamplers(1, &sampler);
    // Written for a name of 0 too, so the variable ends up with the same marker whatever it held.
    sampler = kGlNoObject;
}

uint32_t GlApi::CreateRenderbuffer(int samples, GlFormat format, int width, int height)
{
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    AllocateRenderbufferStorage(renderbuffer, samples, format, width, height);
    return renderbuffer;
}

void GlApi::AllocateRenderbufferStorage(uint32_t renderbuffer, int samples, GlFormat format, int width, int height)
{
    const GlFormatDesc& desc = m_Translation->Describe(format);
    // OpenGL ES 2.0 textures take the unsized formats, which renderbuffers refuse (GL_OES_rgb8_rgba8).
    const uint32_t internalFormat = desc.internalFormat == GL_RGBA ? GL_RGBA8
                                    : desc.internalFormat == GL_RGB ? GL_RGB8
                                                                    : desc.internalFormat;
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // One sample or fewer, or a device without support, gives single-sampled storage, and the
    // caller is not told.
    if (samples > 1 && DeviceCaps().hasMultisampledRenderbuffers)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void GlApi::DeleteRenderbuffer(uint32_t& renderbuffer)
{
    if (IsNoTextureObject(renderbuffer))
        return;
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &renderbuffer);
    renderbuffer = kGlNoObject;
}

// Copies between framebuffers, resolving and scaling on the way, and restores the earlier
// bindings. readBufferIndex and maskIndex index the GlReadDrawBuffer and GlBlitMask tables.
// intermediate is used only when a multisampled source is scaled on a device without scaled
// resolves.
void GlApi::BlitFramebuffer(uint32_t source, uint32_t readBufferIndex, uint32_t destination, uint32_t intermediate,
                            const GlRect& sourceRect, const GlRect& destinationRect, uint32_t maskIndex)
{
    const GlesCaps& gles = DeviceCaps().gles;
    const uint32_t previousDraw = GetBoundFramebuffer(0);
    const uint32_t previousRead = GetBoundFramebuffer(1);
    BindFramebuffer(0, source);
    // GL_SAMPLES describes the draw framebuffer, which is why the source is bound for drawing
    // first.
    const bool multisampled = GetInteger(GL_SAMPLES) != 0;
    if (gles.amdGl45BlitQuirk)
    {
        BindFramebuffer(1, previousRead);
        BindFramebuffer(0, previousDraw);
    }
    const bool scaled = sourceRect.width != destinationRect.width || sourceRect.height != destinationRect.height;
    const GLenum filter = scaled ? (multisampled ? GL_SCALED_RESOLVE_FASTEST_EXT : GL_LINEAR) : GL_NEAREST;
    const GLbitfield mask = GlBlitMask(maskIndex);

    // The read buffer is state of the framebuffer bound for reading, so it is queried before the
    // source takes that place.
    const GLint previousReadBuffer = GetInteger(GL_READ_BUFFER);
    BindFramebuffer(1, source);
    // Index 1 has no GL buffer in the table and means here that the read buffer stays as it is.
    const bool changesReadBuffer = readBufferIndex != 1;
    // The default framebuffer has no colour attachments, so source 0 reads from index 2, GL_BACK.
    if (changesReadBuffer)
        glReadBuffer(GlReadDrawBuffer(source == 0 ? 2 : readBufferIndex));

    // GL takes corners rather than sizes: x 10 with width 20 runs from 10 to 30.
    auto blit = [this](const GlRect& from, const GlRect& to, uint32_t bits, GLenum blitFilter) {
        glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                          to.y + to.height, bits, blitFilter);
    };
    if (!multisampled || gles.hasBlitScaled || !scaled)
    {
        BindFramebuffer(0, destination);
        blit(sourceRect, destinationRect, mask, filter);
    }
    else
    {
        // Resolve at the source size first, then scale the resolved pixels.
        BindFramebuffer(0, intermediate);
        // A plain resolve needs equal rectangles. The pixels keep their source position, so
        // intermediate must cover sourceRect where it lies.
        blit(sourceRect, sourceRect, mask, GL_NEAREST);
        BindFramebuffer(1, intermediate);
        BindFramebuffer(0, destination);
        blit(sourceRect, destinationRect, mask, GL_LINEAR);
    }

    // The read framebuffer goes back before glReadBuffer, which acts on the one currently bound.
    BindFramebuffer(1, previousRead);
    if (changesReadBuffer)
        glReadBuffer(static_cast<GLenum>(previousReadBuffer));
    BindFramebuffer(0, previousDraw);
}

void GlApi::BlitFramebufferSameSize(uint32_t source, uint32_t readBufferIndex, uint32_t destination, int width,
                                    int height, uint32_t maskIndex)
{
    if (!DeviceCaps().gles.hasBlitFramebuffer)
        return;
    const GlRect rect{0, 0, width, height};
    // Equal rectangles mean no scaling, so the path that needs an intermediate is not reached and
    // 0 can be passed.
    BlitFramebuffer(source, readBufferIndex, destination, 0, rect, rect, maskIndex);
}
