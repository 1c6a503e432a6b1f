/*
 * Translates shader names found in older projects into the names those shaders have now, using a
 * constant table searched from top to bottom. Most rows only put "Legacy Shaders/" in front of the
 * old name, and a macro writes those; the remaining rows spell out both names. The lookup takes
 * one step and keeps no state, so it needs no setup and can be called at any time.
 */
#include <cstring>

#include "Runtime/Shaders/ScriptMapper.h"

namespace
{
// One row of the table. Both texts are string literals, so a row owns nothing and its pointers
// stay valid for the whole run of the program.
struct LegacyShaderName
{
    // Compared as a whole and byte by byte. A leading space is part of the name: " Diffuse" and
    // "Diffuse" are separate rows, though both lead to "Legacy Shaders/Diffuse".
    const char* oldName;
    // Several old names may share one current name, so the table cannot be read backwards to a
    // single old name. No current name appears as an old name in another row, which is why one
    // lookup is enough.
    const char* currentName;
};

// Joins adjacent string literals at compile time, so the argument must be a literal and not a
// variable. "Decal" becomes the row "Decal", "Legacy Shaders/Decal". A shader whose own part of
// the name changed as well, such as "Alpha/Glossy", needs a row written out in full.
#define QUORL_MOVED_TO_LEGACY(name) { name, "Legacy Shaders/" name }
// Shader names of older projects and the names the shaders have now.
constexpr LegacyShaderName kLegacyShaderNames[] = {
    QUORL_MOVED_TO_LEGACY("Diffuse"),
    QUORL_MOVED_TO_LEGACY("Bumped Specular"),
    QUORL_MOVED_TO_LEGACY("Bumped Diffuse"),
    QUORL_MOVED_TO_LEGACY("VertexLit"),
    QUORL_MOVED_TO_LEGACY("Parallax Specular"),
    QUORL_MOVED_TO_LEGACY("Parallax Diffuse"),
    QUORL_MOVED_TO_LEGACY("Specular"),
    QUORL_MOVED_TO_LEGACY("Diffuse Detail"),
    QUORL_MOVED_TO_LEGACY("Decal"),
    QUORL_MOVED_TO_LEGACY("Reflective/Bumped Diffuse"),
    QUORL_MOVED_TO_LEGACY("Reflective/VertexLit"),
    QUORL_MOVED_TO_LEGACY("Reflective/Parallax Specular"),
    QUORL_MOVED_TO_LEGACY("Reflective/Parallax Diffuse"),
    QUORL_MOVED_TO_LEGACY("Reflective/Specular"),
    QUORL_MOVED_TO_LEGACY("Reflective/Diffuse"),
    QUORL_MOVED_TO_LEGACY("Reflective/Bumped VertexLit"),
    QUORL_MOVED_TO_LEGACY("Reflective/Bumped Specular"),
    QUORL_MOVED_TO_LEGACY("Reflective/Bumped Unlit"),
    QUORL_MOVED_TO_LEGACY("Self-Illumin/Bumped Diffuse"),
    QUORL_MOVED_TO_LEGACY("Self-Illumin/Parallax Specular"),
    QUORL_MOVED_TO_LEGACY("Self-Illumin/Parallax Diffuse"),
    QUORL_MOVED_TO_LEGACY("Self-Illumin/Specular"),
    QUORL_MOVED_TO_LEGACY("Self-Illumin/Diffuse"),
    QUORL_MOVED_TO_LEGACY("Self-Illumin/Bumped Specular"),
    QUORL_MOVED_TO_LEGACY("Self-Illumin/VertexLit"),
    QUORL_MOVED_TO_LEGACY("Transparent/Bumped Diffuse"),
    QUORL_MOVED_TO_LEGACY("Transparent/VertexLit"),
    QUORL_MOVED_TO_LEGACY("Transparent/Parallax Specular"),
    QUORL_MOVED_TO_LEGACY("Transparent/Parallax Diffuse"),
    QUORL_MOVED_TO_LEGACY("Transparent/Specular"),
    QUORL_MOVED_TO_LEGACY("Transparent/Diffuse"),
    QUORL_MOVED_TO_LEGACY("Transparent/Bumped Specular"),
    QUORL_MOVED_TO_LEGACY("Transparent/Cutout/VertexLit"),
    QUORL_MOVED_TO_LEGACY("Transparent/Cutout/Soft Edge Unlit"),
    QUORL_MOVED_TO_LEGACY("Transparent/Cutout/Specular"),
    QUORL_MOVED_TO_LEGACY("Transparent/Cutout/Diffuse"),
    QUORL_MOVED_TO_LEGACY("Transparent/Cutout/Bumped Specular"),
    QUORL_MOVED_TO_LEGACY("Transparent/Cutout/Bumped Diffuse"),
    QUORL_MOVED_TO_LEGACY("Lightmapped/VertexLit"),
    QUORL_MOVED_TO_LEGACY("Lightmapped/Diffuse"),
    QUORL_MOVED_TO_LEGACY("Lightmapped/Specular"),
    QUORL_MOVED_TO_LEGACY("Lightmapped/Bumped Diffuse"),
    QUORL_MOVED_TO_LEGACY("Lightmapped/Bumped Specular"),
    QUORL_MOVED_TO_LEGACY("Diffuse Fast"),
    { "RenderFX/Skybox Cubed", "Skybox/Cubemap" },
    { "RenderFX/Skybox", "Skybox/6 Sided" },
    { " VertexLit", "Legacy Shaders/VertexLit" },
    { " Diffuse", "Legacy Shaders/Diffuse" },
    { " Glossy", "Legacy Shaders/Specular" },
    { " Bumped", "Legacy Shaders/Bumped Diffuse" },
    { " BumpedSpecular", "Legacy Shaders/Bumped Specular" },
    { "ParallaxBump/Diffuse", "Legacy Shaders/Parallax Diffuse" },
    { "ParallaxBump/Specular", "Legacy Shaders/Parallax Specular" },
    { "Alpha/VertexLit", "Legacy Shaders/Transparent/VertexLit" },
    { "Alpha/Diffuse", "Legacy Shaders/Transparent/Diffuse" },
    { "Alpha/Glossy", "Legacy Shaders/Transparent/Specular" },
    { "Alpha/Bumped", "Legacy Shaders/Transparent/Bumped Diffuse" },
    { "Alpha/BumpedSpecular", "Legacy Shaders/Transparent/Bumped Specular" },
    { "ParallaxBump/AlphaDiffuse", "Legacy Shaders/Transparent/Parallax Diffuse" },
    { "ParallaxBump/AlphaSpecular", "Legacy Shaders/Transparent/Parallax Specular" },
    { "Reflective/Glossy", "Legacy Shaders/Reflective/Specular" },
    { "Reflective/Bumped", "Legacy Shaders/Reflective/Bumped Diffuse" },
    { "Reflective/BumpedSpecular", "Legacy Shaders/Reflective/Bumped Specular" },
    { "ParallaxBump/ReflectDiffuse", "Legacy Shaders/Reflective/Parallax Diffuse" },
    { "ParallaxBump/ReflectSpecular", "Legacy Shaders/Reflective/Parallax Specular" },
    { "Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular" },
    { "Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse" },
    { "Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular" },
    { "Self-Illumin/Glossy", "Legacy Shaders/Self-Illumin/Specular" },
    { "Self-Illumin/Bumped", "Legacy Shaders/Self-Illumin/Bumped Diffuse" },
    { "Self-Illumin/BumpedSpecular", "Legacy Shaders/Self-Illumin/Bumped Specular" },
    { "ParallaxBump/IlluminDiffuse", "Legacy Shaders/Self-Illumin/Parallax Diffuse" },
    { "ParallaxBump/IlluminSpecular", "Legacy Shaders/Self-Illumin/Parallax Specular" },
    { " DiffuseDetail", "Legacy Shaders/Diffuse Detail" },
    { " Diffuse (fast)", "Legacy Shaders/Diffuse Fast" },
    { " Decal", "Legacy Shaders/Decal" },
    { "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Nature/Terrain/Diffuse" },
    { "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Hidden/TerrainEngine/Splatmap/Diffuse-AddPass" },
};
#undef QUORL_MOVED_TO_LEGACY
// Guards against rows lost or added by accident: 44 macro rows and 34 written-out rows make 78.
// Whoever changes the number of rows has to change this number too, or the build stops here.
static_assert(sizeof(kLegacyShaderNames) / sizeof(kLegacyShaderNames[0]) == 78);
}

// Returns the current name for an old one, or null when the table has no such row. Null is also
// the answer for a name that is already current, such as "Legacy Shaders/Diffuse", so a caller can
// go on with the name it has. The name must not be null, as strcmp reads it at once. The result
// points into the table and must not be freed.
const char* GetLegacyShaderName(const char* name)
{
    // The full comparison keeps names with a common beginning apart: "Reflective/Bumped" gives
    // "Legacy Shaders/Reflective/Bumped Diffuse", while "Reflective/Bumped Specular" passes that
    // row by and finds its own. Case counts, so "diffuse" matches nothing.
    for (const LegacyShaderName& row : kLegacyShaderNames)
        if (std::strcmp(row.oldName, name) == 0)
            return row.currentName;
    return nullptr;
}
