/*
 * Decodes ASTC images to 8-bit RGBA with the astcenc library. The first decode with a supported
 * block size and a positive size sets up one context per block size, and later decodes share them
 * under a lock per context. Each image is decoded into a tightly packed temporary block, then
 * copied row by row into the caller's pixels, whose rows may be longer.
 */
#include "Runtime/Graphics/Image/AstcDecoder.h"

#include <algorithm>
#include <astcenc.h>
#include <atomic>
#include <cstring>
#include <mutex>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Graphics/Image/TempPixelBlock.h"

namespace
{
constexpr int kBlockSizes[] = {4, 5, 6, 8, 10, 12};
constexpr int kBlockSizeCount = int(sizeof(kBlockSizes) / sizeof(kBlockSizes[0]));

// One decompress-only context per block size, made once for the process. A context decodes one
// image at a time, so each has its own lock.
struct AstcContexts
{
    // Stays null where set-up failed, which DecodeASTCImage takes as a failed decode.
    astcenc_context* contexts[kBlockSizeCount] = {};
    std::mutex locks[kBlockSizeCount];
};

std::mutex g_SetupMutex;
std::atomic<bool> g_SetupDone{false};
AstcContexts g_Contexts;

// Double-checked: the acquire load pairs with the release store at the end, so a thread that sees
// the flag also sees the finished contexts. The flag is set even when a size failed, so a failure
// is reported once and not tried again.
void SetUpContexts()
{
    if (g_SetupDone.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(g_SetupMutex);
    if (g_SetupDone.load(std::memory_order_relaxed))
        return;
    for (int i = 0; i < kBlockSizeCount; ++i)
    {
        astcenc_config config;
        const unsigned size = unsigned(kBlockSizes[i]);
        if (astcenc_config_init(ASTCENC_PRF_LDR, size, size, 1, ASTCENC_PRE_FASTEST, ASTCENC_FLG_DECOMPRESS_ONLY,
                                &config) != ASTCENC_SUCCESS ||
            astcenc_context_alloc(&config, 1, &g_Contexts.contexts[i]) != ASTCENC_SUCCESS)
        {
            g_Contexts.contexts[i] = nullptr;
            ReportASTCInternalError(__FILE__, __LINE__);
        }
    }
    g_SetupDone.store(true, std::memory_order_release);
}

// The index shared by the context and lock arrays: 8 gives 3, while 7 is not in the list and gives
// -1.
int BlockSizeSlot(int blockSize)
{
    const int* found = std::find(kBlockSizes, kBlockSizes + kBlockSizeCount, blockSize);
    return found == kBlockSizes + kBlockSizeCount ? -1 : int(found - kBlockSizes);
}

// Partial blocks count as whole ones, at 16 bytes each: 12 x 7 texels in 5 x 5 blocks take 3 * 2 *
// 16 = 96 bytes.
size_t AstcDataBytes(int blockSize, int width, int height)
{
    return size_t((width + blockSize - 1) / blockSize) * size_t((height + blockSize - 1) / blockSize) * 16;
}
} // namespace

void ReportASTCInternalError(const char* file, int line)
{
    PrintConsole("ASTCenc: Internal error: File=%s Line=%d\n", file, line);
}

// destinationRowLength counts pixels, not bytes. On failure the destination is left untouched,
// because decoding goes to the temporary block first.
bool DecodeASTCImage(int blockSize, int width, int height, const uint8_t* source, int destinationRowLength,
                     int destinationRowCount, uint8_t* destination)
{
    const int slot = BlockSizeSlot(blockSize);
    if (slot < 0 || width <= 0 || height <= 0)
        return false;
    SetUpContexts();
    astcenc_context* context = g_Contexts.contexts[slot];
    if (context == nullptr)
        return false;

    TempPixelBlock pixels(size_t(width) * size_t(height) * 4);
    void* slices[1] = {pixels.Data()};
    astcenc_image image{unsigned(width), unsigned(height), 1, ASTCENC_TYPE_U8, slices};
    const astcenc_swizzle identity{ASTCENC_SWZ_R, ASTCENC_SWZ_G, ASTCENC_SWZ_B, ASTCENC_SWZ_A};
    astcenc_error result;
    {
        std::lock_guard<std::mutex> lock(g_Contexts.locks[slot]);
        result = astcenc_decompress_image(context, source, AstcDataBytes(blockSize, width, height), &image, &identity, 0);
        // astcenc needs a reset between two images on one context, so it runs under the same lock
        // and before the result is looked at, also after a failure.
        astcenc_decompress_reset(context);
    }
    if (result != ASTCENC_SUCCESS)
    {
        ReportASTCInternalError(__FILE__, __LINE__);
        return false;
    }
    const int rows = std::min(height, destinationRowCount);
    for (int row = 0; row < rows; ++row)
        std::memcpy(destination + size_t(row) * size_t(destinationRowLength) * 4, pixels.Data() + size_t(row) * size_t(width) * 4,
                    size_t(width) * 4);
    return true;
}
