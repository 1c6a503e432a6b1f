#pragma once
// What the font-data fuzz target runs on each input, shared with the mutation test: the bytes as
// a dynamic font's embedded face, its post-load and three renders. Bad data may log; it must not
// crash.
#include <cstddef>
#include <cstdint>

#include "Runtime/Text/Font.h"
#include "Runtime/Text/FontFaces.h"

namespace fontfuzz
{
inline void RenderFromFontData(const uint8_t* data, size_t size)
{
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    font->m_ConvertCase = Font::kDynamicFont;
    font->m_FontSize = 16;
    font->m_FontData.assign(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size);
    font->m_FontNames.emplace_back("Fuzzed Face");
    font->OnPostLoad(0);
    GlyphBitmap glyph;
    for (uint32_t code : {uint32_t('A'), uint32_t(0xDF), uint32_t(0x4E2D)})
        RenderCharacterBitmap(*font, code, 0, 1.0f, code == 'A' ? kFontStyleBold : 0, glyph);
    Object::DestroyAndFree(font);
}
}
