#pragma once
// What the rich-text fuzz target runs on each input, shared with the mutation test: the bytes as
// UTF-16 code units, laid out with rich text on by a static font of every ASCII glyph. The layout
// must not crash, every vertex must be finite and every index must address a vertex.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextMeshGeneratorCache.h"

namespace richtextfuzz
{
// Gives a new font the glyphs of every ASCII code, some stored on their side, and one kerning pair.
inline void MakeStaticFont(Font& made)
{
    made.m_FontSize = 10;
    made.m_Ascent = 8.0f;
    made.m_Descent = -2.0f;
    made.m_LineSpacing = 12.0f;
    made.m_KerningValues.Set({'A', 'V'}, -1.5f);
    for (uint32_t code = 32; code < 128; ++code)
    {
        CharacterInfo glyph;
        glyph.index = code;
        glyph.advance = float(code % 7 + 3);
        glyph.vert = {0.5f, 8.0f, glyph.advance - 1.0f, -8.0f};
        glyph.uv = {0.0f, 0.0f, 0.1f, -0.1f};
        glyph.flipped = code % 2 == 0;
        made.m_CharacterRects.push_back(glyph);
    }
    made.RebuildCharacterCache();
}

inline void LayOutRichText(const Font& font, const uint8_t* data, size_t size)
{
    TextGenerationSettings settings;
    settings.text.resize(size / 2);
    std::memcpy(settings.text.data(), data, settings.text.size() * 2);
    settings.font = font.GetInstanceID();
    settings.richText = true;
    settings.pixelCorrect = size % 2 == 1;
    settings.alignment = int32_t(size % 4);
    settings.wrapWidth = float(size % 5) * 20.0f;
    settings.tabSize = float(size % 3);
    const TextMeshGenerator* generator = TextMeshGeneratorCache::Get(settings);
    const TextMeshData& mesh = generator->GetMesh();
    for (const TextVertex& vertex : mesh.vertices)
        if (!std::isfinite(vertex.position.x) || !std::isfinite(vertex.position.y) || !std::isfinite(vertex.uv.x) ||
            !std::isfinite(vertex.uv.y))
            std::abort();
    for (const std::vector<uint16_t>& indices : mesh.subMeshes)
        for (uint16_t index : indices)
            if (index >= mesh.vertices.size())
                std::abort();
    TextMeshGeneratorCache::Flush();
}
}
