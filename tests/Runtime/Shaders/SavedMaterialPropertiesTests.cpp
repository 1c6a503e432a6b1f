/*
 * Checks how saved material values, kept in maps by name id, travel to and from a property sheet.
 * Applying writes saved values into properties the sheet already has, and adding missing entries
 * goes the other way without overwriting. Sorting gives the saved entries an order that follows
 * the name text.
 */
#include <gtest/gtest.h>

#include "Runtime/Shaders/SavedMaterialProperties.h"
#include "tests/Runtime/Shaders/ShaderTestEnvironment.h"

namespace
{
class SavedMaterialPropertiesTest : public shadertest::ShaderNamesTest
{
};

TEST_F(SavedMaterialPropertiesTest, SortedMapsOrderByNameTextNotId)
{
    // The names are first requested out of alphabetical order, so ids that rise with first use
    // would put _Zeta first in the map, and a result left in id order would fail.
    std::map<int32_t, float> floats { { Id("_Zeta"), 1 }, { Id("_Alpha"), 2 }, { Id("_Mid"), 3 } };
    auto sorted = GetSortedFloats(floats);
    ASSERT_EQ(3u, sorted.size());
    EXPECT_EQ(Id("_Alpha"), sorted[0].first);
    EXPECT_EQ(Id("_Mid"), sorted[1].first);
    EXPECT_EQ(Id("_Zeta"), sorted[2].first);
}

TEST_F(SavedMaterialPropertiesTest, ApplyingSetsOnlyWhatTheSheetHas)
{
    ShaderPropertySheet sheet;
    sheet.SetFloat(Id("_Gloss"), 0);
    sheet.SetVector(Id("_Color"), Vector4f());
    sheet.AddTextureProperty(Id("_MainTex"), nullptr);
    SavedMaterialProperties saved;
    saved.m_Floats = { { Id("_Gloss"), 0.5f }, { Id("_Unknown"), 2 } };
    saved.m_Colors = { { Id("_Color"), ColorRGBAf(1, 0, 0, 1) } };
    saved.m_TexEnvs[Id("_MainTex")] = SavedTexEnv { 77, Vector2f(2, 2), Vector2f(0, 0) };
    // The resolver answers with id + 1, so finding 78 for the saved 77 proves that the id went
    // through it and was not copied straight into the slot.
    SetShaderTextureResolver([](InstanceID id, ShaderTextureInfo& out) {
        out = ShaderTextureInfo { id + 1, kTexDim2D, Vector4f(1, 1, 1, 1), ShaderPropertySheet::kDefaultHDRDecode };
        return true;
    });
    ApplySavedProperties(saved, sheet);
    // The resolver is shared state outside the sheet, so it is taken away before the checks and
    // cannot reach another test.
    SetShaderTextureResolver(nullptr);
    EXPECT_EQ(0.5f, sheet.GetFloatByIndex(0));
    EXPECT_FALSE(sheet.HasProperty(Id("_Unknown")));
    EXPECT_EQ(Vector4f(1, 0, 0, 1), sheet.GetVectorByIndex(sheet.FindPropertyInRange(Id("_Color"), 1)));
    const TexturePropertySlot* slot = sheet.GetTextureSlot(Id("_MainTex"));
    EXPECT_EQ(78, slot->textureId);
    EXPECT_EQ(Vector4f(2, 2, 0, 0), sheet.GetTextureScaleOffset(slot->scaleOffsetIndex));
}

TEST_F(SavedMaterialPropertiesTest, AddingMissingEntriesNeverChangesExistingOnes)
{
    ShaderPropertySheet sheet;
    sheet.SetFloat(Id("_Gloss"), 0.25f);
    sheet.SetFloat(Id("_Metal"), 0.75f);
    sheet.SetVector(Id("_Color"), Vector4f(1, 1, 1, 1));
    sheet.SetTextureScaleOffset(Id("_MainTex"), Vector2f(3, 3), Vector2f(1, 0));
    SavedMaterialProperties saved;
    saved.m_Floats[Id("_Gloss")] = 9.0f;
    EXPECT_TRUE(AddMissingSavedProperties(saved, sheet));
    EXPECT_EQ(9.0f, saved.m_Floats[Id("_Gloss")]);
    EXPECT_EQ(0.75f, saved.m_Floats[Id("_Metal")]);
    // Setting the scale and offset of _MainTex also gave the sheet companion vectors, yet only
    // _Color is saved as a colour; the scale and offset go into the texture entry instead.
    EXPECT_EQ(1u, saved.m_Colors.size()) << "companion vectors are not saved";
    EXPECT_EQ(3.0f, saved.m_TexEnvs[Id("_MainTex")].m_Scale.x);
    EXPECT_EQ(1.0f, saved.m_TexEnvs[Id("_MainTex")].m_Offset.x);
    // The first call filled every gap, so a second one adds nothing and returns false.
    EXPECT_FALSE(AddMissingSavedProperties(saved, sheet));
}
}
