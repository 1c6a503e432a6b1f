/*
 * Describes the glyph struct and the font class to the scripting runtime by listing their fields
 * and the methods it is given.
 */
#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/FontGlyph.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterFontGlyph(const char* image)
{
    // The glyph's seven fields are plain integers, which is what lets it be declared free of
    // references; adding a pointer field would break that.
    Vaxo::ValueType<FontGlyph>(image, "Game", "FontGlyph")
        VAXO_FIELDS(FontGlyph, x, y, width, height, xOffset, yOffset, xAdvance)
        .HoldsNoReferences();
}

void RegisterBitmapFont(const char* image)
{
    using F = BitmapFont;
    Vaxo::Class<BitmapFont>(image, "Game", "BitmapFont")
        VAXO_FIELDS(F, glyphSource, reader, glyphs, textureWidth, textureHeight, lineHeight, baseLine, quadBatch)
        VAXO_METHODS(F, Init, Build, ReadGlyphFile, GlyphOf, AddText, SetText, AddCircularText, SetCircularText)
        VAXO_METHODS(F, CircularTextArc, RemoveText, ClearText, BakeToSprite, SetTextColor, SetTextAlpha, SetTextAngle)
        VAXO_METHODS(F, RotateTextBy, SetTextScale, SetQuadScale, Update, Destroy);
}
}
