/*
 * Turns engine enums into GL enumerants and describes each GlFormat for the current device. Fixed
 * mappings sit in constant tables, most of them read through Lookup, while Fill builds what
 * depends on the device and has to run before the GlTranslation methods are used. An engine format
 * goes through one of the FormatOf methods to a GlFormat number, and Describe turns that number
 * into the internal format, external format, type and flags for the GL calls. Engine values index
 * the tables directly, so the order of entries matters.
 */
#include "Runtime/GfxDevice/opengles/GlTranslation.h"

#include <iterator>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlContextLevel.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
// Indexes 0 and 8 both let every test pass; 4 gives GL_LEQUAL.
constexpr uint32_t kCompareFunctions[] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL,
                                          GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
// The increments at 3 and 4 stop at the ends of the stencil range, while those at 6 and 7 wrap
// round.
constexpr uint32_t kStencilOperations[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR,
                                           GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP};
// Usual alpha blending is 5 with 10, GL_SRC_ALPHA with GL_ONE_MINUS_SRC_ALPHA. The order is not
// that of GL's own values, so a factor cannot be found by adding an offset.
constexpr uint32_t kBlendFactors[] = {GL_ZERO, GL_ONE, GL_DST_COLOR, GL_SRC_COLOR, GL_ONE_MINUS_DST_COLOR,
                                      GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA,
                                      GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
// Marks an index that is in range but has no GL value. Lookup returns the same value past the end
// of a table, so callers need only one test.
constexpr uint32_t N = kGlNotAvailable;
// Logic operations (5..20) have no blend equation.
constexpr uint32_t kBlendEquations[] = {
    GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX,
    N, N, N, N, N, N, N, N, N, N, N, N, N, N, N, N,
    GL_MULTIPLY_KHR, GL_SCREEN_KHR, GL_OVERLAY_KHR, GL_DARKEN_KHR, GL_LIGHTEN_KHR, GL_COLORDODGE_KHR,
    GL_COLORBURN_KHR, GL_HARDLIGHT_KHR, GL_SOFTLIGHT_KHR, GL_DIFFERENCE_KHR, GL_EXCLUSION_KHR,
    GL_HSL_HUE_KHR, GL_HSL_SATURATION_KHR, GL_HSL_COLOR_KHR, GL_HSL_LUMINOSITY_KHR};
// 5 basic equations, 16 empty slots and 15 advanced ones make 36, which puts GL_MULTIPLY_KHR at
// index 21. A dropped N would shift all the advanced ones.
static_assert(std::size(kBlendEquations) == 36);
// Read both ways: GlShaderType indexes it by stage, and GlShaderStageOfType searches it for the
// stage.
constexpr uint32_t kShaderTypes[] = {GL_VERTEX_SHADER, GL_TESS_CONTROL_SHADER, GL_TESS_EVALUATION_SHADER,
                                     GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER};
// Quads (2) are not drawn directly.
constexpr uint32_t kPrimitiveModes[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, N, GL_LINES, GL_LINE_STRIP, GL_POINTS};
// Colour attachment n sits at index 3 + n, so the last, 7, is at 10. Index 2 is the back buffer of
// the default framebuffer.
constexpr uint32_t kReadDrawBuffers[] = {GL_NONE, N, GL_BACK, GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1,
                                         GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3, GL_COLOR_ATTACHMENT4,
                                         GL_COLOR_ATTACHMENT5, GL_COLOR_ATTACHMENT6, GL_COLOR_ATTACHMENT7};
// The row says whether mips are used and the column is the filter. With mips, filter 1 smooths
// within one level and filter 2 also blends between two levels.
constexpr uint32_t kMinFilters[2][3] = {{GL_NEAREST, GL_LINEAR, N},
                                        {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR}};
// Magnification does not read smaller mips, so filter 2 is the same as filter 1 here.
constexpr uint32_t kMagFilters[] = {GL_NEAREST, GL_LINEAR, GL_LINEAR};
constexpr uint32_t kWrapModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE};
// Index 3 copies colour and depth together; stencil can only be copied by itself.
constexpr uint32_t kBlitMasks[] = {GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT, GL_STENCIL_BUFFER_BIT,
                                   GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT};
// The order must be that of GlCap, which indexes this table. The assertion after it notices a
// missing entry but not two that are swapped.
constexpr uint32_t kCapabilities[] = {
    GL_BLEND, GL_COLOR_LOGIC_OP, GL_CULL_FACE, GL_DEBUG_OUTPUT, GL_DEBUG_OUTPUT_SYNCHRONOUS, GL_DEPTH_CLAMP,
    GL_DEPTH_TEST, GL_DITHER, GL_FRAMEBUFFER_SRGB, GL_LINE_SMOOTH, GL_MULTISAMPLE, GL_POLYGON_OFFSET_FILL,
    GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_POINT, GL_POLYGON_SMOOTH, GL_PRIMITIVE_RESTART,
    GL_PRIMITIVE_RESTART_FIXED_INDEX, GL_RASTERIZER_DISCARD, GL_SAMPLE_ALPHA_TO_COVERAGE, GL_SAMPLE_ALPHA_TO_ONE,
    GL_SAMPLE_COVERAGE, GL_SAMPLE_SHADING, GL_SAMPLE_MASK, GL_SCISSOR_TEST, GL_STENCIL_TEST,
    GL_TEXTURE_CUBE_MAP_SEAMLESS, GL_PROGRAM_POINT_SIZE};
static_assert(std::size(kCapabilities) == kGlCapCount);
// Each entry is a single bit, so results for several barriers can be combined with OR.
constexpr uint32_t kMemoryBarrierBits[] = {
    GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT, GL_ELEMENT_ARRAY_BARRIER_BIT, GL_UNIFORM_BARRIER_BIT,
    GL_TEXTURE_FETCH_BARRIER_BIT, GL_SHADER_IMAGE_ACCESS_BARRIER_BIT, GL_COMMAND_BARRIER_BIT,
    GL_PIXEL_BUFFER_BARRIER_BIT, GL_TEXTURE_UPDATE_BARRIER_BIT, GL_BUFFER_UPDATE_BARRIER_BIT,
    GL_FRAMEBUFFER_BARRIER_BIT, GL_TRANSFORM_FEEDBACK_BARRIER_BIT, GL_ATOMIC_COUNTER_BARRIER_BIT,
    GL_SHADER_STORAGE_BARRIER_BIT};
// Each row names the source of red, green, blue and alpha in turn. Row 5 swaps red and blue and
// sets alpha to one; row 7 gives black with the stored red channel as alpha.
constexpr std::array<uint32_t, 4> kSwizzles[] = {
    {GL_ZERO, GL_ZERO, GL_ZERO, GL_ONE}, {GL_RED, GL_ZERO, GL_ZERO, GL_ONE},
    {GL_RED, GL_GREEN, GL_ZERO, GL_ONE}, {GL_RED, GL_GREEN, GL_BLUE, GL_ONE},
    {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}, {GL_BLUE, GL_GREEN, GL_RED, GL_ONE},
    {GL_BLUE, GL_GREEN, GL_RED, GL_ALPHA}, {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED},
    {GL_ALPHA, GL_RED, GL_GREEN, GL_BLUE}};
// These codes fill the bits from 4 up in GlVertexAttributeCode. They do not rise with the index: 2
// gives 0x30 and 3 gives 0x20.
constexpr uint32_t kAttributeComponentTypeCodes[] = {0x00, 0x10, 0x30, 0x20, 0x40};

// Engine texture format -> GlFormat; unlisted formats have no GL format.
constexpr GlFormat kTextureFormatMap[kTextureFormatCount] = {
    0, 13, 18, 1, 3, 9, 25, 15, 5, 14,          // 0-9
    34, 36, 38, 17, 7, 19, 20, 21, 22, 23,      // 10-19
    25, 0, 0, 24, 0, 0, 0, 0, 0, 0,             // 20-29
    40, 44, 42, 46, 50, 48, 49, 0, 0, 0,        // 30-39
    0, 58, 59, 60, 61, 52, 54, 56, 62, 64,      // 40-49
    66, 68, 70, 72, 62, 64, 66, 68, 70, 72,     // 50-59
    0, 0};                                      // 60-61
constexpr GlFormat U = kGlFormatUnavailable;
// Indexed by RenderTextureFormat: 0 leads to row 3 of the format table in Fill, RGBA8, and 2 to
// row 21, RGBA16F.
constexpr GlFormat kRenderTextureFormatMap[kRenderTextureFormatCount] = {
    3, 0, 21, 0, 15, 17, 16, 0, 11, 0, 0, 25, 23, 20, 22, 19, 12, 29, 28, 27, 7, U, 26};
constexpr GlFormat kDepthFormatMap[kDepthFormatCount] = {0, kGlFormatDepth16, kGlFormatDepth24};

// Count is deduced from the table, so the bounds check follows when entries are added. A negative
// value converts to a huge unsigned index and gives kGlNotAvailable too.
template<class T, size_t Count>
uint32_t Lookup(const T (&table)[Count], uint32_t index)
{
    return index < Count ? table[index] : kGlNotAvailable;
}

bool IsSRGBTwinSource(GlFormat format)
{
    // Each format listed here is directly followed by its sRGB form in the rows of Fill, so
    // GlFormatToSRGB can simply add 1. A new pair has to stay adjacent and its linear member has
    // to be added here.
    switch (format)
    {
    case 1: case 3: case 5: case 7: case 9: case 34: case 36: case 38: case 40: case 42: case 44: case 46:
    case 50: case 52: case 54: case 56: case 62: case 64: case 66: case 68: case 70: case 72:
        return true;
    default:
        return false;
    }
}

// An engine format outside its table comes from a broken or newer asset file.
GlFormat ReportUnknownFormat(const char* kind, int32_t value)
{
    // Loading goes on after the message, as kGlFormatNone is a value that Describe accepts.
    ErrorString(FormatString("%s %d has no GL format", kind, value));
    return kGlFormatNone;
}

// A GL value chosen by a condition (keeps the enumerants' types apart from the tables').
constexpr uint32_t Pick(bool condition, uint32_t whenTrue, uint32_t whenFalse)
{
    return condition ? whenTrue : whenFalse;
}

GlFormat SRGBIfAsked(GlFormat format, bool sRGB)
{
    // A format without an sRGB form comes back unchanged even when sRGB is asked for.
    return sRGB ? GlFormatToSRGB(format) : format;
}
} // namespace

uint32_t GlCompareFunction(uint32_t engineCompare) { return Lookup(kCompareFunctions, engineCompare); }
uint32_t GlStencilOperation(uint32_t engineOperation) { return Lookup(kStencilOperations, engineOperation); }
uint32_t GlBlendFactor(uint32_t engineFactor) { return Lookup(kBlendFactors, engineFactor); }
uint32_t GlBlendEquation(uint32_t engineOperation) { return Lookup(kBlendEquations, engineOperation); }
uint32_t GlShaderType(GlShaderStage stage) { return Lookup(kShaderTypes, stage); }
uint32_t GlShaderStageOfType(uint32_t glShaderType)
{
    // The reverse of GlShaderType. A type that belongs to no stage gives kGlNotAvailable, which
    // must not be used as a stage index.
    for (uint32_t stage = 0; stage < kGlShaderStageCount; ++stage)
        if (kShaderTypes[stage] == glShaderType)
            return stage;
    return kGlNotAvailable;
}
uint32_t GlPrimitiveMode(uint32_t topology) { return Lookup(kPrimitiveModes, topology); }
uint32_t GlReadDrawBuffer(uint32_t index) { return Lookup(kReadDrawBuffers, index); }
uint32_t GlMinFilter(GlFilterMode filter, bool mipmapped) { return Lookup(kMinFilters[mipmapped ? 1 : 0], filter); }
uint32_t GlMagFilter(GlFilterMode filter) { return Lookup(kMagFilters, filter); }
uint32_t GlWrapMode(uint32_t wrap) { return Lookup(kWrapModes, wrap); }
uint32_t GlBlitMask(uint32_t maskIndex) { return Lookup(kBlitMasks, maskIndex); }
uint32_t GlCapability(GlCap cap) { return Lookup(kCapabilities, cap); }
uint32_t GlMemoryBarrierBit(uint32_t barrier) { return Lookup(kMemoryBarrierBits, barrier); }
uint32_t GlSRGBDecode(bool decode) { return decode ? GL_DECODE_EXT : GL_SKIP_DECODE_EXT; }
const std::array<uint32_t, 4>& GlSwizzleSources(GlSwizzleMode mode)
{
    // Index 4 passes red, green, blue and alpha straight through, so an unknown mode leaves the
    // channels as stored. The reference points into a constant table and stays valid.
    return kSwizzles[mode < std::size(kSwizzles) ? mode : 4];
}
// Applying it twice is harmless: 3 becomes 4, and 4 is not a source format, so it stays 4.
GlFormat GlFormatToSRGB(GlFormat format) { return IsSRGBTwinSource(format) ? format + 1 : format; }
// Packs an attribute's layout into one number, with the kind in the low two bits, the count less
// one in bits 2 and 3 and the type code above. Kind 1 with three components of type 2 gives 1 | 8
// | 0x30 = 0x39. componentCount must be 1 to 4: 0 would wrap round and 5 would run into the type
// bits.
uint32_t GlVertexAttributeCode(uint32_t kind, uint32_t componentCount, uint32_t componentType)
{
    return kind | ((componentCount - 1) << 2) | Lookup(kAttributeComponentTypeCodes, componentType);
}

// Not an exact inverse of the rows in Fill, because some rows share an internal format and one of
// them has to be chosen. GL_RGB8 stands in rows 1 and 5 and gives 1; GL_RGBA4 stands in 17 and 18
// and gives 17.
GlFormat GlFormatOfInternalFormat(uint32_t internalFormat)
{
    switch (internalFormat)
    {
    case GL_RGB8: return 1;
    case GL_SRGB8: return 2;
    // Fill uses the unsized or the sized name depending on the context, so both lead to the same
    // format.
    case GL_SRGB_ALPHA_EXT: case GL_SRGB8_ALPHA8: return 4;
    case GL_BGRA8_EXT: return 7;
    case GL_RGB10_A2: return 11;
    case GL_ALPHA: case GL_ALPHA8_EXT: return 13;
    case GL_ALPHA16: return 14;
    case GL_RGB565: return 15;
    case GL_RGB5_A1: return 16;
    case GL_RGBA4: return 17;
    case GL_R16_EXT: case GL_R16F: return 19;
    case GL_RG16F: return 20;
    case GL_RGBA16F: return 21;
    case GL_R32F: return 22;
    case GL_RG32F: return 23;
    case GL_RGB32F: return 24;
    case GL_RGBA32F: return 25;
    case GL_R11F_G11F_B10F: return 26;
    // Fill picks one of these two for 16-bit depth, depending on the device.
    case GL_DEPTH_COMPONENT16: case GL_DEPTH_COMPONENT16_NONLINEAR_NV: return 30;
    case GL_DEPTH_COMPONENT24: case GL_DEPTH24_STENCIL8: return 31;
    case GL_COMPRESSED_RGB_S3TC_DXT1_EXT: return 34;
    case GL_COMPRESSED_SRGB_S3TC_DXT1_NV: return 35;
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT: return 36;
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_NV: return 37;
    case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT: return 38;
    case GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_NV: return 39;
    case GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG: return 40;
    case GL_COMPRESSED_SRGB_PVRTC_2BPPV1_EXT: return 41;
    case GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG: return 42;
    case GL_COMPRESSED_SRGB_PVRTC_4BPPV1_EXT: return 43;
    case GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG: return 44;
    case GL_COMPRESSED_SRGB_ALPHA_PVRTC_2BPPV1_EXT: return 45;
    case GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG: return 46;
    case GL_COMPRESSED_SRGB_ALPHA_PVRTC_4BPPV1_EXT: return 47;
    case GL_ATC_RGB_AMD: return 48;
    case GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD: return 49;
    case GL_ETC1_RGB8_OES: return 50;
    case GL_COMPRESSED_RGB8_ETC2: return 52;
    case GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2: return 54;
    case GL_COMPRESSED_RGBA8_ETC2_EAC: return 56;
    case GL_COMPRESSED_R11_EAC: return 58;
    case GL_COMPRESSED_SIGNED_R11_EAC: return 59;
    case GL_COMPRESSED_RG11_EAC: return 60;
    case GL_COMPRESSED_SIGNED_RG11_EAC: return 61;
    case GL_COMPRESSED_RGBA_ASTC_4x4_KHR: return 62;
    case GL_COMPRESSED_SRGB8_ALPHA8_ASTC_4x4_KHR: return 63;
    case GL_COMPRESSED_RGBA_ASTC_5x5_KHR: return 64;
    case GL_COMPRESSED_SRGB8_ALPHA8_ASTC_5x5_KHR: return 65;
    case GL_COMPRESSED_RGBA_ASTC_6x6_KHR: return 66;
    case GL_COMPRESSED_SRGB8_ALPHA8_ASTC_6x6_KHR: return 67;
    case GL_COMPRESSED_RGBA_ASTC_8x8_KHR: return 68;
    case GL_COMPRESSED_SRGB8_ALPHA8_ASTC_8x8_KHR: return 69;
    case GL_COMPRESSED_RGBA_ASTC_10x10_KHR: return 70;
    case GL_COMPRESSED_SRGB8_ALPHA8_ASTC_10x10_KHR: return 71;
    case GL_COMPRESSED_RGBA_ASTC_12x12_KHR: return 72;
    case GL_COMPRESSED_SRGB8_ALPHA8_ASTC_12x12_KHR: return 73;
    // GL_RGBA8 itself arrives here, as does any value not listed, so the caller cannot tell a
    // match from a fallback.
    default: return kGlFormatRGBA8;
    }
}

// Rebuilds all tables of this object for one device. level decides between the ES 2.0, later ES
// and desktop rules, and caps tells which optional formats exist.
void GlTranslation::Fill(const DeviceCapabilities& caps, int level)
{
    const GlesCaps& gles = caps.gles;
    // The engine-to-GlFormat maps are the same on all devices; the differences lie in the
    // descriptions built below.
    std::copy(std::begin(kTextureFormatMap), std::end(kTextureFormatMap), textureFormats);
    std::copy(std::begin(kRenderTextureFormatMap), std::end(kRenderTextureFormatMap), renderTextureFormats);
    std::copy(std::begin(kDepthFormatMap), std::end(kDepthFormatMap), depthFormats);

    const bool es2 = level == kGlContextLevelES20;
    const bool desktop = IsDesktopLevel(level);
    // glTexStorage accepts only sized internal formats. ES 2.0 without it wants the unsized name,
    // equal to the external format.
    const bool sized = !es2 || gles.hasTextureStorage;
    // Rows with this flag are allocated by glTexStorage and filled by sub-image calls in GlApi.
    // Without texture storage S is 0 and uploads specify the images themselves.
    const uint32_t S = Pick(gles.hasTextureStorage, kGlFormatImmutableStorage, 0);
    // The ES 2.0 extension has its own enumerant with a different value, so the core one would be
    // refused there.
    const uint32_t half = es2 ? GL_HALF_FLOAT_OES : GL_HALF_FLOAT;

    // sRGB forms, or the linear ones without sRGB textures.
    uint32_t rgb8sInternal = GL_RGB8, rgb8sExternal = GL_RGB;
    uint32_t rgba8sInternal = sized ? GL_RGBA8 : GL_RGBA, rgba8sExternal = GL_RGBA;
    if (gles.hasSRGB)
    {
        // In the unsized case the external format has to name sRGB as well, because it must equal
        // the internal one. Sized formats keep plain GL_RGB or GL_RGBA outside.
        rgb8sInternal = sized ? GL_SRGB8 : GL_SRGB_EXT;
        rgb8sExternal = sized ? GL_RGB : GL_SRGB_EXT;
        rgba8sInternal = sized ? GL_SRGB8_ALPHA8 : GL_SRGB_ALPHA_EXT;
        rgba8sExternal = sized ? GL_RGBA : GL_SRGB_ALPHA_EXT;
    }
    const uint32_t rgba8Linear = sized ? GL_RGBA8 : GL_RGBA;

    // BGRA data: native BGRA formats, else uploaded as RGBA and swizzled.
    uint32_t bgraInternal = rgba8Linear, bgraExternal = GL_RGBA;
    if (gles.bgraMode == 1)
    {
        bgraExternal = GL_BGRA_EXT;
        // Desktop GL keeps BGRA data in an RGBA8 texture and only the external format tells the
        // byte order. ES needs a BGRA internal format too, sized for glTexStorage and unsized for
        // glTexImage2D.
        bgraInternal = desktop ? GL_RGBA8 : (gles.hasTextureStorage ? GL_BGRA8_EXT : GL_BGRA_EXT);
    }

    // In this mode alpha-only data is stored in the red channel of GL_R8 instead of GL_ALPHA.
    const bool alphaAsRed = gles.bgraMode == 2;
    // Stricter than S: alpha textures stay mutable on ES 2.0 and when bgraMode is 0, even where
    // other formats get immutable storage.
    const uint32_t alphaFlags = Pick(!es2 && gles.hasTextureStorage && gles.bgraMode != 0, kGlFormatImmutableStorage, 0);

    const uint32_t depth16 = gles.hasDepthNonlinear ? GL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
    const uint32_t stencilFlag = Pick(caps.hasStencil, kGlFormatStencil, 0);
    // Starts as 16-bit depth, the last resort, and is replaced by packed depth and stencil or else
    // by plain 24-bit depth where the device has them. The stencil flag follows caps.hasStencil
    // whichever one is picked.
    GlFormatDesc depth24{depth16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, S | kGlFormatDepth | stencilFlag, 4, 3};
    if (gles.hasPackedDepthStencil)
        depth24 = {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, S | kGlFormatDepth | stencilFlag, 4, 3};
    else if (gles.hasDepth24)
        depth24 = {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, S | kGlFormatDepth | stencilFlag, 4, 3};

    // With this quirk S3TC formats never get immutable storage, so GlApi sends their 2D levels
    // through glCompressedTexImage2D even when S is set for other formats.
    const uint32_t s3tcFlags = Pick(gles.vivanteQuirk, kGlFormatCompressed, S | kGlFormatCompressed);
    // Without sRGB support the sRGB rows use the linear format with the same block layout. The
    // data still loads, but sampling does not convert it to linear colour.
    const bool dxtSRGB = gles.hasSRGBDxt;
    const bool pvrtcSRGB = gles.hasSRGBPvrtc;
    const uint32_t C = S | kGlFormatCompressed;
    // The extra flag makes LimitMipCountToBlocks end the mip chain at 4x4 pixels.
    const uint32_t E = S | kGlFormatCompressed | kGlFormatCompressed4x4Blocks;

    // A row's position is its GlFormat number. The maps above, IsSRGBTwinSource and
    // GlFormatOfInternalFormat all depend on it, so no row can be moved or inserted alone. The
    // first four columns are internal format, external format, type and flags; compressed rows
    // have 0 for external format and type, which the compressed calls do not take. With too few
    // rows the code would still compile and leave zeroed entries at the end.
    const GlFormatDesc rows[kGlFormatCount] = {
        {0, 0, 0, 0, 0, 0},
        {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, S, 3, 3},
        {rgb8sInternal, rgb8sExternal, GL_UNSIGNED_BYTE, S, 3, 3},
        {rgba8Linear, GL_RGBA, GL_UNSIGNED_BYTE, S, 4, 4},
        {rgba8sInternal, rgba8sExternal, GL_UNSIGNED_BYTE, S, 4, 4},
        {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, S, 5, 3},
        {rgb8sInternal, rgb8sExternal, GL_UNSIGNED_BYTE, S, 5, 3},
        {bgraInternal, bgraExternal, GL_UNSIGNED_BYTE, S, 6, 4},
        {rgba8sInternal, bgraExternal, GL_UNSIGNED_BYTE, S, 6, 4},
        {rgba8Linear, GL_RGBA, GL_UNSIGNED_BYTE, S, 8, 4},
        {Pick(sized, GL_SRGB8_ALPHA8, GL_SRGB_ALPHA_EXT), GL_RGBA, GL_UNSIGNED_BYTE, S, 8, 4},
        {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV, S, 4, 4},
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE, S, 1, 1},
        {Pick(alphaAsRed, GL_R8, GL_ALPHA), Pick(alphaAsRed, GL_RED, GL_ALPHA), GL_UNSIGNED_BYTE, alphaFlags, 7, 1},
        {GL_R16_EXT, GL_RED, GL_UNSIGNED_SHORT, S, 7, 2},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, S, 3, 2},
        {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, S, 4, 2},
        {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, S, 4, 2},
        {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, S, 6, 2},
        {GL_R16F, GL_RED, half, S | kGlFormatFloat16, 1, 2},
        {GL_RG16F, GL_RG, half, S | kGlFormatFloat16, 2, 4},
        {GL_RGBA16F, GL_RGBA, half, S | kGlFormatFloat16, 4, 8},
        {GL_R32F, GL_RED, GL_FLOAT, S | kGlFormatFloat32, 1, 4},
        {GL_RG32F, GL_RG, GL_FLOAT, S | kGlFormatFloat32, 2, 8},
        {GL_RGB32F, GL_RGB, GL_FLOAT, S | kGlFormatFloat32, 3, 12},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT, S | kGlFormatFloat32, 4, 16},
        {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV, S, 3, 4},
        {GL_R32I, GL_RED_INTEGER, GL_INT, S | kGlFormatInteger, 1, 4},
        {GL_RG32I, GL_RG_INTEGER, GL_INT, S | kGlFormatInteger, 2, 8},
        {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT, S | kGlFormatInteger, 4, 16},
        {depth16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, S | kGlFormatDepth, 4, 2},
        depth24,
        {GL_STENCIL_INDEX8, 0, 0, S | stencilFlag, 4, 1},
        {GL_COVERAGE_COMPONENT4_NV, 0, 0, S, 4, 0},
        {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 0, 0, s3tcFlags, 3, 8},
        {Pick(dxtSRGB, GL_COMPRESSED_SRGB_S3TC_DXT1_NV, GL_COMPRESSED_RGB_S3TC_DXT1_EXT), 0, 0, s3tcFlags, 3, 8},
        {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, s3tcFlags, 4, 16},
        {Pick(dxtSRGB, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_NV, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT), 0, 0, s3tcFlags, 4, 16},
        {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, s3tcFlags, 4, 16},
        {Pick(dxtSRGB, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_NV, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT), 0, 0, s3tcFlags, 4, 16},
        {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0, 0, C, 3, 32},
        {Pick(pvrtcSRGB, GL_COMPRESSED_SRGB_PVRTC_2BPPV1_EXT, GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG), 0, 0, C, 3, 32},
        {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0, 0, C, 3, 32},
        {Pick(pvrtcSRGB, GL_COMPRESSED_SRGB_PVRTC_4BPPV1_EXT, GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG), 0, 0, C, 3, 32},
        {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, 0, C, 4, 32},
        {Pick(pvrtcSRGB, GL_COMPRESSED_SRGB_ALPHA_PVRTC_2BPPV1_EXT, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG), 0, 0, C, 4, 32},
        {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, 0, C, 4, 32},
        {Pick(pvrtcSRGB, GL_COMPRESSED_SRGB_ALPHA_PVRTC_4BPPV1_EXT, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG), 0, 0, C, 4, 32},
        {GL_ATC_RGB_AMD, 0, 0, C, 3, 8},
        {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, 0, 0, C, 4, 16},
        {Pick(es2, GL_ETC1_RGB8_OES, GL_COMPRESSED_RGB8_ETC2), 0, 0, E, 3, 16},
        {Pick(es2, GL_ETC1_RGB8_OES, GL_COMPRESSED_SRGB8_ETC2), 0, 0, E, 3, 16},
        {GL_COMPRESSED_RGB8_ETC2, 0, 0, E, 3, 8},
        {GL_COMPRESSED_SRGB8_ETC2, 0, 0, E, 3, 8},
        {GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, 0, 0, E, 4, 8},
        {GL_COMPRESSED_SRGB8_PUNCHTHROUGH_ALPHA1_ETC2, 0, 0, E, 4, 8},
        {GL_COMPRESSED_RGBA8_ETC2_EAC, 0, 0, E, 4, 16},
        {GL_COMPRESSED_SRGB8_ALPHA8_ETC2_EAC, 0, 0, E, 4, 16},
        {GL_COMPRESSED_R11_EAC, 0, 0, E, 1, 8},
        {GL_COMPRESSED_SIGNED_R11_EAC, 0, 0, E, 1, 8},
        {GL_COMPRESSED_RG11_EAC, 0, 0, E, 2, 16},
        {GL_COMPRESSED_SIGNED_RG11_EAC, 0, 0, E, 2, 16},
        {GL_COMPRESSED_RGBA_ASTC_4x4_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_4x4_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_RGBA_ASTC_5x5_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_5x5_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_RGBA_ASTC_6x6_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_6x6_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_RGBA_ASTC_8x8_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_8x8_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_RGBA_ASTC_10x10_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_10x10_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_RGBA_ASTC_12x12_KHR, 0, 0, C, 4, 16},
        {GL_COMPRESSED_SRGB8_ALPHA8_ASTC_12x12_KHR, 0, 0, C, 4, 16},
    };
    std::copy(std::begin(rows), std::end(rows), formats);

    // The first two slots stand for no usable texture target.
    textureTargets[0] = textureTargets[1] = kGlNotAvailable;
    textureTargets[kGlTexDim2D] = GL_TEXTURE_2D;
    // Where the device lacks 3D or array textures the slot holds kGlNotAvailable, which must not
    // reach a GL call.
    textureTargets[kGlTexDim3D] = Pick(caps.has3DTexture, GL_TEXTURE_3D, kGlNotAvailable);
    textureTargets[kGlTexDimCube] = GL_TEXTURE_CUBE_MAP;
    textureTargets[kGlTexDim2DArray] = Pick(caps.has2DArrayTexture, GL_TEXTURE_2D_ARRAY, kGlNotAvailable);

    // The half-float entry follows the same ES 2.0 choice as the texture rows.
    const uint32_t componentTypes[] = {GL_FLOAT, half, GL_UNSIGNED_BYTE, GL_BYTE, GL_UNSIGNED_INT};
    std::copy(std::begin(componentTypes), std::end(componentTypes), vertexComponentTypes);
    // Some of these targets exist only in newer contexts or with extensions. They are listed
    // without a check, so an entry here does not show that the device supports it.
    const uint32_t buffers[] = {GL_ELEMENT_ARRAY_BUFFER, GL_ARRAY_BUFFER, GL_COPY_WRITE_BUFFER, GL_COPY_READ_BUFFER,
                                GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER, GL_DISPATCH_INDIRECT_BUFFER,
                                GL_DRAW_INDIRECT_BUFFER, GL_PARAMETER_BUFFER_ARB, GL_QUERY_BUFFER, GL_UNIFORM_BUFFER,
                                GL_TRANSFORM_FEEDBACK_BUFFER, GL_SHADER_STORAGE_BUFFER, GL_ATOMIC_COUNTER_BUFFER};
    std::copy(std::begin(buffers), std::end(buffers), bufferTargets);
    const uint32_t labels[] = {GL_BUFFER_OBJECT_EXT, GL_SHADER_OBJECT_EXT, GL_PROGRAM_OBJECT_EXT,
                               GL_VERTEX_ARRAY_OBJECT_EXT, GL_QUERY_OBJECT_EXT, GL_PROGRAM_PIPELINE_OBJECT_EXT,
                               GL_TRANSFORM_FEEDBACK, GL_SAMPLER, GL_TEXTURE, GL_RENDERBUFFER, GL_FRAMEBUFFER};
    std::copy(std::begin(labels), std::end(labels), objectLabelNamespaces);

    // Index 0 is for drawing and 1 for reading, the same numbers that BlitFramebuffer passes.
    // Without multisample blits both are GL_FRAMEBUFFER, so binding one replaces the other.
    framebufferTargets[0] = Pick(gles.hasMultisampleBlit, GL_DRAW_FRAMEBUFFER, GL_FRAMEBUFFER);
    framebufferTargets[1] = Pick(gles.hasMultisampleBlit, GL_READ_FRAMEBUFFER, GL_FRAMEBUFFER);
}

const GlFormatDesc& GlTranslation::Describe(GlFormat format) const
{
    // A number out of range gets the kGlFormatNone row, so the reference is always valid. It
    // points into this object, and another Fill changes what it shows.
    return formats[format < kGlFormatCount ? format : kGlFormatNone];
}

GlFormat GlTranslation::FormatOfTexture(TextureFormat format, bool sRGB) const
{
    // Only values outside the table are reported. A format inside it that has no GL format returns
    // its 0 entry without a message.
    if (format < 0 || format >= kTextureFormatCount)
        return ReportUnknownFormat("Texture format", format);
    return SRGBIfAsked(textureFormats[format], sRGB);
}

GlFormat GlTranslation::FormatOfRenderTexture(RenderTextureFormat format, bool sRGB) const
{
    if (format < 0 || format >= kRenderTextureFormatCount)
        return ReportUnknownFormat("Render texture format", format);
    // sRGB matters only where the mapped format has an sRGB form: format 0 gives 4 instead of 3,
    // while format 2 gives 21 either way.
    return SRGBIfAsked(renderTextureFormats[format], sRGB);
}

// Takes no sRGB argument, since depth values have no such form.
GlFormat GlTranslation::FormatOfDepth(DepthBufferFormat format) const
{
    if (format < 0 || format >= kDepthFormatCount)
        return ReportUnknownFormat("Depth buffer format", format);
    return depthFormats[format];
}

bool GlTranslation::IsDepthStencilFormat(GlFormat format) const
{
    const uint32_t flags = Describe(format).flags;
    // Both flags are needed: row 30 has depth alone, and row 32 can have stencil alone.
    return (flags & kGlFormatDepth) && (flags & kGlFormatStencil);
}

bool GlTranslation::IsFloatFormat(GlFormat format) const
{
    // Row 26, GL_R11F_G11F_B10F, carries neither flag and so does not count as a float format
    // here.
    return (Describe(format).flags & (kGlFormatFloat32 | kGlFormatFloat16)) != 0;
}

bool GlTranslation::IsIntegerFormat(GlFormat format) const
{
    // Only rows 27 to 29 carry this flag. GL cannot filter such textures linearly, and shaders
    // read them through integer samplers.
    return (Describe(format).flags & kGlFormatInteger) != 0;
}
