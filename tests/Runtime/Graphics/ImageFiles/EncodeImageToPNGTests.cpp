#include <gtest/gtest.h>

#include "Runtime/Graphics/Image/EncodeImageToPNG.h"
#include "Runtime/Graphics/Image/ImageBuffer.h"

TEST(EncodeImageToPNG, Debug)
{
    ImageBuffer image(4, 4, kTexFormatRGBA32);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    EXPECT_TRUE(EncodeImageToPNG(image, bytes));
    EXPECT_GT(bytes.size(), 0u);
}
