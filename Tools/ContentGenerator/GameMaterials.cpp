/*
 * Paints each atlas once at full size, stores it under one or more texture paths, and makes a
 * material for each texture with one shared quad shader. Textures go in before materials, because
 * a material finds its texture's ID by path. GameMaterialPaths walks the same tables without
 * painting, so a table entry added or removed changes both the content and the list of paths.
 */
#include "Tools/ContentGenerator/GameMaterials.h"

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/AtlasArt.h"
#include "Tools/ContentGenerator/GlyphFonts.h"
#include "Tools/ContentGenerator/LabelRenderer.h"
#include "Tools/ContentGenerator/GameShaders.h"
#include "Tools/ContentGenerator/ResourceFile.h"

namespace
{
struct AtlasTexture
{
    const char* path;
    // 1 for the layout's own size, 2 for half of each side, and so on.
    int reduction;
};

// One painted layout and the textures stored from it, which show the same picture and differ only
// in size.
struct AtlasUse
{
    const char* layout;
    std::vector<AtlasTexture> textures;
};

const std::vector<AtlasUse>& AtlasUses()
{
    namespace T = Content::Textures;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. With reductions 1, 2 and 4, a menu atlas 1024 pixels wide would be stored 1024,
    // 512 and 256 wide.
    static const std::vector<AtlasUse> uses = {
        {AtlasNames::kScreen, {{T::kScreenHigh, 1}, {T::kScreenLow, 2}}},
        {AtlasNames::kOverlayWorld, {{T::kOverlayWorld, 1}}},
        {AtlasNames::kBackdrop, {{T::kBackdropHigh, 1}, {T::kBackdropLow, 2}}},
        {AtlasNames::kMenuMain, {{T::kMenuMainA, 1}, {T::kMenuMainB, 2}, {T::kMenuMainC, 4}}},
        {AtlasNames::kMenuBatchA, {{T::kMenuSetXBatchA, 1}, {T::kMenuSetYBatchA, 2}}},
        {AtlasNames::kMenuBatchB, {{T::kMenuSetXBatchB, 1}, {T::kMenuSetYBatchB, 2}}},
        {AtlasNames::kMenuBatchC, {{T::kMenuSetXBatchC, 1}, {T::kMenuSetYBatchC, 2}}},
    };
    return uses;
}

struct MaterialUse
{
    const char* material;
    const char* texture;
};
// Each texture named here must also be in AtlasUses or be the line texture, since its path is
// looked up after those have been added.
constexpr MaterialUse kMaterials[] = {
    {Content::Materials::kScreenHigh, Content::Textures::kScreenHigh},     {Content::Materials::kScreenLow, Content::Textures::kScreenLow},
    {Content::Materials::kBackdropHigh, Content::Textures::kBackdropHigh}, {Content::Materials::kBackdropLow, Content::Textures::kBackdropLow},
    {Content::Materials::kOverlayWorld, Content::Textures::kOverlayWorld}, {Content::Materials::kLine, Content::Textures::kLine},
    {Content::Materials::kMenuMainA, Content::Textures::kMenuMainA},       {Content::Materials::kMenuMainB, Content::Textures::kMenuMainB},
    {Content::Materials::kMenuMainC, Content::Textures::kMenuMainC},       {Content::Materials::kMenuSetXBatchA, Content::Textures::kMenuSetXBatchA},
    {Content::Materials::kMenuSetXBatchB, Content::Textures::kMenuSetXBatchB}, {Content::Materials::kMenuSetXBatchC, Content::Textures::kMenuSetXBatchC},
    {Content::Materials::kMenuSetYBatchA, Content::Textures::kMenuSetYBatchA}, {Content::Materials::kMenuSetYBatchB, Content::Textures::kMenuSetYBatchB},
    {Content::Materials::kMenuSetYBatchC, Content::Textures::kMenuSetYBatchC},
};
constexpr int kLineTextureSize = 128;

RgbaImage PlainWhite(int size)
{
    RgbaImage image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.At(x, y) = RgbaImage::Pixel{255, 255, 255, 255};
    return image;
}
}

void DescribeGameMaterials(ResourceFile& resources)
{
    LabelRenderer labels;
    for (const AtlasUse& use : AtlasUses())
    {
        const RgbaImage atlas = PaintAtlas(FindAtlasLayout(use.layout), labels);
        // Each smaller size is reduced straight from the full painting, not from the size before
        // it, so the order of the textures in a use doesn't matter.
        for (const AtlasTexture& texture : use.textures)
            resources.AddTexture(texture.path, texture.reduction == 1 ? atlas : atlas.Reduced(texture.reduction));
    }
    resources.AddTexture(Content::Textures::kLine, PlainWhite(kLineTextureSize));
    const int64_t shader = resources.AddShader(Content::Materials::kQuadShader, kQuadShaderText);
    for (const MaterialUse& material : kMaterials)
        resources.AddMaterial(material.material, shader, resources.PathIDOf(material.texture));
    // The fonts reuse the label renderer that painted the atlases and the shader ID the materials
    // above were given.
    DescribeGameFonts(resources, labels, shader);
}

std::vector<ResourcePath> GameMaterialPaths()
{
    std::vector<ResourcePath> paths;
    for (const AtlasUse& use : AtlasUses())
        for (const AtlasTexture& texture : use.textures)
            paths.push_back({texture.path, "Texture2D"});
    paths.push_back({Content::Textures::kLine, "Texture2D"});
    for (const MaterialUse& material : kMaterials)
        paths.push_back({material.material, "Material"});
    // Fonts aren't in the tables above, so their paths are put together here. Each font gives
    // three: its name followed by the glyph file, atlas and material suffixes.
    for (const GlyphFontSpec& font : GameGlyphFonts())
    {
        const std::string name = font.name;
        paths.push_back({name + Content::Fonts::kGlyphFileSuffix, "TextAsset (glyph file)"});
        paths.push_back({name + Content::Fonts::kAtlasSuffix, "Texture2D"});
        paths.push_back({name + Content::Fonts::kMaterialSuffix, "Material"});
    }
    return paths;
}
