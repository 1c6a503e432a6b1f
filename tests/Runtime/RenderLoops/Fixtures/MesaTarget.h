#pragma once
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "tests/Runtime/GI/Enlighten/GIMesaTestSupport.h"

// A square render texture made through the Mesa objects holder, made active and cleared to opaque
// black; null (with a failure) when it cannot be bound.
inline RenderTexture* MakeActiveBlackTarget(GIMesaTest::MesaDeviceAndObjects& mesa, int32_t size)
{
    RenderTexture* target = mesa.Make<RenderTexture>();
    target->SetWidth(size);
    target->SetHeight(size);
    if (!RenderTexture::SetActive(target))
    {
        ADD_FAILURE() << "the target cannot be made active";
        return nullptr;
    }
    GetMainGfxDevice().Clear(kGfxClearColor, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
    return target;
}

// The RGBA bytes of one pixel of the active target.
inline std::array<int, 4> ActiveTargetPixel(int x, int y)
{
    uint8_t pixel[4] = {};
    PixelImageView image(1, 1, 4, kTexFormatRGBA32, pixel);
    EXPECT_TRUE(GetMainGfxDevice().ReadbackImage(image, x, y, 1, 1, 0, 0));
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}
