#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/ColorRGBA32.h"

// The look of a run of text: what the rich-text tags change.
struct TextFormat
{
    int32_t style = 0; // bit 0 bold, bit 1 italic
    ColorRGBA32 color;
    int32_t size = 0; // 0: the base size
    int32_t material = 0;
    float quadX = 0.0f;
    float quadY = 0.0f;
    float quadWidth = 1.0f;
    float quadHeight = 1.0f;
};

// Flag bits of a parsed tag.
enum TextFormatFlags : int32_t
{
    kFormatBold = 0x1,
    kFormatItalic = 0x2,
    kFormatColor = 0x4,
    kFormatSize = 0x8,
    kFormatMaterial = 0x10,
    kFormatQuad = 0x20,
    kFormatClosing = 0x8000,
};

// One parsed tag: where its '<' is, how many code units it spans and what it changes.
struct TextFormatChange
{
    int32_t firstChar = 0;
    int32_t skipCount = 0;
    TextFormat format;
    int32_t flags = 0;

    bool IsClosing() const { return (flags & kFormatClosing) != 0; }
};

using TextFormatChanges = std::vector<TextFormatChange>;

// The formats in force: the bottom holds the request's own.
class TextFormatStack
{
public:
    explicit TextFormatStack(const TextFormat& base) { m_Formats.push_back(base); }

    const TextFormat& Top() const { return m_Formats.back(); }
    // A closing change pops (never the base); an opening one pushes the top with bold or italic
    // added and colour, size or material replaced as its flags say.
    void Apply(const TextFormatChange& change);

private:
    std::vector<TextFormat> m_Formats;
};
