#pragma once
#include <cstdint>

// A quad's image rectangle in its atlas, in pixels from the texture's top-left corner; its size is
// also the quad's size in world units before scaling. Passed and stored by value.
namespace Game
{
struct QuadFrame
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    bool flipX;
    bool flipY;

    static QuadFrame Of(int32_t x, int32_t y, int32_t width, int32_t height, bool flipX = false, bool flipY = false)
    {
        return { x, y, width, height, flipX, flipY };
    }
};

void RegisterQuadFrame(const char* image);
}
