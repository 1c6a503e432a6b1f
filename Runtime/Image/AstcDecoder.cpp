#include "Runtime/Image/AstcDecoder.h"

#include <algorithm>
#include <astcenc.h>
#include <atomic>
#include <cstring>
#include <mutex>

#include "Platform/OptionalSharedObject.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Image/TempPixelBlock.h"

#define QUORL_ASTCENC_FUNCTIONS(X)                                                                 \
    X(astcenc_config_init)                                                                         \
    X(astcenc_context_alloc)                                                                       \
    X(astcenc_decompress_image)                                                                    \
    X(astcenc_decompress_reset)

namespace
{
// The ASTC codec, opened at the first ASTC image decoded rather than linked: most content has
// none, and the codec is a C++ library whose relocation every start would pay.
struct AstcencLibrary
{
    QUORL_ASTCENC_FUNCTIONS(QUORL_FUNCTION_POINTER)
};

const AstcencLibrary* GetAstcencLibrary()
{
    return QUORL_LOAD_LISTED_FUNCTIONS(AstcencLibrary, QUORL_ASTCENC_FUNCTIONS, "libastcenc.so.3d", "ASTC textures cannot be decoded");
}

constexpr int kBlockSizes[] = {4, 5, 6, 8, 10, 12};
constexpr int kBlockSizeCount = int(sizeof(kBlockSizes) / sizeof(kBlockSizes[0]));

// One decompress-only context per block size, made under the set-up mutex the first time that
// size is decoded (making one takes a while, so sizes never met are never made). A context decodes
// one image at a time, so each has its own lock.
struct AstcContextSlot
{
    std::atomic<bool> made{false};
    astcenc_context* context = nullptr;
    std::mutex lock;
};

std::mutex g_SetupMutex;
AstcContextSlot g_Slots[kBlockSizeCount];

astcenc_context* ContextFor(int slot)
{
    AstcContextSlot& entry = g_Slots[slot];
    if (entry.made.load(std::memory_order_acquire))
        return entry.context;
    std::lock_guard<std::mutex> lock(g_SetupMutex);
    const AstcencLibrary* codec = GetAstcencLibrary();
    if (!entry.made.load(std::memory_order_relaxed) && codec != nullptr)
    {
        astcenc_config config;
        const unsigned size = unsigned(kBlockSizes[slot]);
        if (codec->astcenc_config_init(ASTCENC_PRF_LDR, size, size, 1, ASTCENC_PRE_FASTEST, ASTCENC_FLG_DECOMPRESS_ONLY, &config) !=
                ASTCENC_SUCCESS ||
            codec->astcenc_context_alloc(&config, 1, &entry.context) != ASTCENC_SUCCESS)
        {
            entry.context = nullptr;
            ReportASTCInternalError(__FILE__, __LINE__);
        }
        entry.made.store(true, std::memory_order_release);
    }
    return entry.context;
}

int BlockSizeSlot(int blockSize)
{
    const int* found = std::find(kBlockSizes, kBlockSizes + kBlockSizeCount, blockSize);
    return found == kBlockSizes + kBlockSizeCount ? -1 : int(found - kBlockSizes);
}

size_t AstcDataBytes(int blockSize, int width, int height)
{
    return size_t((width + blockSize - 1) / blockSize) * size_t((height + blockSize - 1) / blockSize) * 16;
}
} // namespace

void ReportASTCInternalError(const char* file, int line)
{
    PrintConsole("ASTCenc: Internal error: File=%s Line=%d\n", file, line);
}

bool DecodeASTCImage(int blockSize, int width, int height, const uint8_t* source, int destinationRowLength,
                     int destinationRowCount, uint8_t* destination)
{
    const int slot = BlockSizeSlot(blockSize);
    if (slot < 0 || width <= 0 || height <= 0)
        return false;
    astcenc_context* context = ContextFor(slot);
    if (context == nullptr)
        return false;

    // With the destination laid out as the codec's image, it decodes straight into it (the codec
    // checks its arguments before writing anything); otherwise through an image of its own.
    const bool direct = destinationRowLength == width && destinationRowCount >= height;
    TempPixelBlock scratch(direct ? 0 : size_t(width) * size_t(height) * 4);
    uint8_t* pixels = direct ? destination : scratch.Data();
    void* slices[1] = {pixels};
    astcenc_image image{unsigned(width), unsigned(height), 1, ASTCENC_TYPE_U8, slices};
    const astcenc_swizzle identity{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    astcenc_error result;
    {
        std::lock_guard<std::mutex> lock(g_Slots[slot].lock);
        result = GetAstcencLibrary()->astcenc_decompress_image(context, source, AstcDataBytes(blockSize, width, height), &image, &identity, 0);
        GetAstcencLibrary()->astcenc_decompress_reset(context);
    }
    if (result != ASTCENC_SUCCESS)
    {
        ReportASTCInternalError(__FILE__, __LINE__);
        return false;
    }
    if (direct)
        return true;
    const int rows = std::min(height, destinationRowCount);
    for (int row = 0; row < rows; ++row)
        std::memcpy(destination + size_t(row) * size_t(destinationRowLength) * 4, pixels + size_t(row) * size_t(width) * 4,
                    size_t(width) * 4);
    return true;
}
