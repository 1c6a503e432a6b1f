#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

class Texture2D;

// Reads and writes of a Texture2D's (or Cubemap face's) CPU pixels, and ReadPixels from the
// active render target. Errors are logged against the texture and leave its pixels unchanged;
// nothing here uploads (the caller applies the texture afterwards).

// True when the texture has CPU pixels of a non-zero size; otherwise logs (once per texture and
// message) why they cannot be accessed.
bool CheckCanAccessPixels(Texture2D& texture);

// Writes pixel (x, y) of level 0: wrapped around with the repeat wrap mode, clamped otherwise.
void SetPixel(Texture2D& texture, int imageIndex, int x, int y, const ColorRGBAf& color);
void SetPixels(Texture2D& texture, int x, int y, int width, int height, int colorCount, const ColorRGBAf* colors,
               int mipLevel, int imageIndex);
bool GetPixels32(Texture2D& texture, int x, int y, int width, int height, int mipLevel, ColorRGBA32* colors,
                 int imageIndex);
// A whole level of image 0; writes nothing unless colorCount is the level's pixel count.
void GetLevelPixels32(Texture2D& texture, int mipLevel, ColorRGBA32* colors, int colorCount);

// Copies the rectangle (sourceX, sourceY, width, height) of the active render target into the
// texture's level 0 at (destX, destY), clipped to both.
void ReadPixels(Texture2D& texture, int imageIndex, int sourceX, int sourceY, int width, int height, int destX,
                int destY, bool flipVertically, bool rebuildMips);
