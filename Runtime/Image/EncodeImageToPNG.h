#pragma once
#include <string>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Image/PixelImageView.h"

// Encodes an image as an 8-bit PNG: RGBA when its format has alpha, else RGB (other formats are
// converted first). The image's last row becomes the PNG's top row, as textures store their rows
// bottom first. True when the output holds the file.
bool EncodeImageToPNG(const PixelImageView& image, dynamic_array<uint8_t>& output);
// The same, written to a file through the file layer: the file appears whole or not at all.
bool EncodeImageToPNGFile(const PixelImageView& image, const std::string& path);
