/*
 * Compresses one image in a single call, creating and freeing a codec context each time; every
 * failure comes back as an empty vector.
 */
#include "Tools/DataBuilder/AstcEncoder.h"

#include <astcenc.h>

namespace
{
constexpr unsigned kBlockSize = 4;
constexpr size_t kBlockBytes = 16;
}

std::vector<uint8_t> EncodeAstc4x4Image(const uint8_t* rgba, int width, int height)
{
    std::vector<uint8_t> blocks;
    if (width <= 0 || height <= 0)
        return blocks;
    astcenc_config config;
    astcenc_context* context = nullptr;
    // The context is allocated from the filled config, so the order matters. Its count of 1 means
    // one thread, matching the thread index 0 given to the compressor.
    if (astcenc_config_init(ASTCENC_PRF_LDR, kBlockSize, kBlockSize, 1, ASTCENC_PRE_FAST, 0, &config) != ASTCENC_SUCCESS ||
        astcenc_context_alloc(&config, 1, &context) != ASTCENC_SUCCESS)
        return blocks;
    // Partial blocks count as whole ones: a 5x4 image needs 2 x 1 blocks, 32 bytes.
    blocks.resize(((width + kBlockSize - 1) / kBlockSize) * ((height + kBlockSize - 1) / kBlockSize) * kBlockBytes);
    // The codec reads the pixels only.
    void* slices[1] = {const_cast<uint8_t*>(rgba)};
    astcenc_image image{static_cast<unsigned>(width), static_cast<unsigned>(height), 1, ASTCENC_TYPE_U8, slices};
    const astcenc_swizzle identity{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    if (astcenc_compress_image(context, &image, &identity, blocks.data(), blocks.size(), 0) != ASTCENC_SUCCESS)
        blocks.clear();
    astcenc_context_free(context);
    return blocks;
}
