#pragma once
#include <memory>
#include <string>

// An image as GameKit hands it over: PNG file contents and a size in points (which need not be
// whole numbers).
class UIImage
{
public:
    UIImage(std::string pngBytes, double widthPoints, double heightPoints)
        : m_PngBytes(std::move(pngBytes)), m_Width(widthPoints), m_Height(heightPoints)
    {
    }

    double Width() const { return m_Width; }
    double Height() const { return m_Height; }
    const std::string& PngBytes() const { return m_PngBytes; }

private:
    std::string m_PngBytes;
    double m_Width;
    double m_Height;
};
using UIImageRef = std::shared_ptr<const UIImage>;

// The image encoded as PNG.
inline std::string UIImagePNGRepresentation(const UIImage& image) { return image.PngBytes(); }
