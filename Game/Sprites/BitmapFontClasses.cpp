#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/FontGlyph.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void RegisterFontGlyph(const char* image)
{
    Vaxo::ValueType<FontGlyph>(image, "Game", "FontGlyph")
        .Field<&FontGlyph::x>("x")
        .Field<&FontGlyph::y>("y")
        .Field<&FontGlyph::width>("width")
        .Field<&FontGlyph::height>("height")
        .Field<&FontGlyph::xOffset>("xOffset")
        .Field<&FontGlyph::yOffset>("yOffset")
        .Field<&FontGlyph::xAdvance>("xAdvance")
        .HoldsNoReferences();
}

void RegisterBitmapFont(const char* image)
{
    using F = BitmapFont;
    Vaxo::Class<BitmapFont>(image, "Game", "BitmapFont")
        .Field<&F::glyphSource>("glyphSource")
        .Field<&F::reader>("reader")
        .Field<&F::glyphs>("glyphs")
        .Field<&F::textureWidth>("textureWidth")
        .Field<&F::textureHeight>("textureHeight")
        .Field<&F::lineHeight>("lineHeight")
        .Field<&F::baseLine>("baseLine")
        .Field<&F::quadBatch>("quadBatch")
        .Method<&F::Init>("Init")
        .Method<&F::Build>("Build")
        .Method<&F::ReadGlyphFile>("ReadGlyphFile")
        .Method<&F::GlyphOf>("GlyphOf")
        .Method<&F::AddText>("AddText")
        .Method<&F::SetText>("SetText")
        .Method<&F::AddCircularText>("AddCircularText")
        .Method<&F::SetCircularText>("SetCircularText")
        .Method<&F::CircularTextArc>("CircularTextArc")
        .Method<&F::RemoveText>("RemoveText")
        .Method<&F::ClearText>("ClearText")
        .Method<&F::BakeToSprite>("BakeToSprite")
        .Method<&F::SetTextColor>("SetTextColor")
        .Method<&F::SetTextAlpha>("SetTextAlpha")
        .Method<&F::SetTextAngle>("SetTextAngle")
        .Method<&F::RotateTextBy>("RotateTextBy")
        .Method<&F::SetTextScale>("SetTextScale")
        .Method<&F::SetQuadScale>("SetQuadScale")
        .Method<&F::Update>("Update")
        .Method<&F::Destroy>("Destroy");
}
}
