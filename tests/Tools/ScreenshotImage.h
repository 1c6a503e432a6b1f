#pragma once
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// A picture the player wrote, as RGB rows from the top.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // rows top to bottom
};

// The RGB bytes of the pixel at column x, row y from the top.
inline const uint8_t* PixelAt(const RgbImage& shot, int x, int y)
{
    return &shot.pixels[(static_cast<size_t>(y) * shot.width + x) * 3];
}

// Empty when the file is no readable PNG.
inline RgbImage ReadPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    image.format = PNG_FORMAT_RGB;
    RgbImage result{static_cast<int>(image.width), static_cast<int>(image.height), std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr))
        return {};
    return result;
}

// A frame the player's --capture wrote (binary PPM); empty when unreadable.
inline RgbImage ReadPpm(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    RgbImage image;
    std::string magic;
    int maximum = 0;
    file >> magic >> image.width >> image.height >> maximum;
    file.get();
    image.pixels.resize(size_t(image.width) * image.height * 3);
    file.read(reinterpret_cast<char*>(image.pixels.data()), std::streamsize(image.pixels.size()));
    return magic == "P6" && file ? image : RgbImage{};
}

// The pixels of the columns [x0, x1) and rows [y0, y1) (from the top) that pass the test, which
// is given a pointer to the pixel's red, green and blue bytes.
template<class PixelTest>
int CountPixels(const RgbImage& image, int x0, int x1, int y0, int y1, PixelTest test)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += test(&image.pixels[(size_t(y) * image.width + x) * 3]) ? 1 : 0;
    return count;
}

// Pixels that differ between two frames of one size, and the largest channel difference.
struct FrameDifference
{
    int pixels = 0;
    int largest = 0;
};

inline FrameDifference CompareFrames(const RgbImage& a, const RgbImage& b)
{
    FrameDifference difference;
    for (size_t i = 0; i + 2 < a.pixels.size() && i + 2 < b.pixels.size(); i += 3)
    {
        int largest = 0;
        for (size_t c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        difference.pixels += largest != 0 ? 1 : 0;
        difference.largest = std::max(difference.largest, largest);
    }
    return difference;
}
