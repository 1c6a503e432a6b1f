/*
 * Exercises the bindings through which animation curves drive a renderer: material properties,
 * material slots and native renderer properties. A text path is matched into a GenericBinding,
 * which is bound to the renderer as a BoundProperty, and values are then read or written through
 * the bound form. The fixture gives the renderer a material with known colours, so a value read
 * from the material can be told from one written to the renderer. The realtime GI manager lives
 * outside the fixture; a test may set it and TearDown clears it.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <optional>

#include "MeshDeviceFixture.h"
#include "SkinnedMeshTestSupport.h"
#include "Runtime/Meshes/RendererAnimationBindings.h"
#include "Runtime/Objects/GenericPropertyBinding.h"
#include "Runtime/Objects/IEnlighten.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

using namespace meshtest;
using namespace skinnedtest;

namespace
{
uint32_t TextCrc(const char* text)
{
    // Hashes the characters without the terminating zero; the tests expect binding attributes to
    // be built from this same value.
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text), uInt(std::strlen(text))));
}

// The demo's solid-colour shader: one colour property, _Color.
std::string ReadColorShader()
{
    std::ifstream file(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/Demo-SolidColor.shader");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Counts the emission updates animation hands to realtime GI.
class CountingGI : public IEnlighten
{
public:
    void SceneLoaded(int32_t) override {}
    void SyncWithSceneMapping(const char*) override {}
    void RefreshAllMaterials() override {}
    bool UpdateRendererEmission(Renderer&, const Vector4f& emission) override
    {
        ++updates;
        last = emission;
        return true;
    }
    int updates = 0;
    Vector4f last;
};

// A renderer with two material slots, the first holding a material whose _Color is (0.1, 0.2, 0.3, 0.4).
class RendererBindingTest : public MeshOnRecordingDeviceTest
{
protected:
    void SetUp() override
    {
        MeshOnRecordingDeviceTest::SetUp();
        // The rig is optional so that it can be built after the base set-up and dropped before the
        // base tear-down. Renderer() dereferences it and is valid only in between.
        m_Rig.emplace();
        m_Shader = &Produce<Shader>();
        ASSERT_TRUE(m_Shader->SetScriptAndParse(EngineString(ReadColorShader().c_str())));
        m_Material = &Produce<Material>();
        m_Material->SetShader(m_Shader);
        // Four different components, so that reading the wrong channel gives a wrong number.
        m_Material->SetColor(FastPropertyName::GetOrCreateID("_Color"), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
        // Slot 1 stays empty for the material slot test to fill, and index 2 is the first one past
        // the end.
        Renderer().SetMaterialCount(2);
        Renderer().SetMaterial(0, m_Material->GetInstanceID());
    }
    void TearDown() override
    {
        // A test may have installed a GI object from its own stack, which is gone by now, so the
        // pointer is cleared before the renderer is taken down.
        SetEnlightenRuntimeManager(nullptr);
        m_Rig.reset();
        Object::DestroyAndFree(m_Material);
        Object::DestroyAndFree(m_Shader);
        MeshOnRecordingDeviceTest::TearDown();
    }
    SkinnedMeshRenderer& Renderer() { return m_Rig->renderer(); }
    // Matches and binds a float curve on the renderer.
    BoundProperty BindProperty(const char* path)
    {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return one.
        GenericBinding generic;
        EXPECT_TRUE(properties.MatchAttribute(path, false, generic)) << path;
        BoundProperty bound;
        EXPECT_EQ(properties.BindTarget(Renderer(), generic, bound), kFloatValueType);
        return bound;
    }

    RendererMaterialAnimationBinding properties;
    Material* m_Material = nullptr;
    Shader* m_Shader = nullptr;

private:
    std::optional<SkinnedRig> m_Rig;
};

TEST_F(RendererBindingTest, MaterialPropertyPathsByComponentLetter)
{
    struct Case
    {
        const char* path;
        bool matches;
        uint32_t bits;  // bits 28-31
    };
    // Bits 28-29 hold the channel index and a further bit tells colour letters from vector
    // letters. So r and x are both channel 0 and differ in that bit alone, while b gives 2 << 28
    // plus the bit. A bad letter refuses the path outright; it is not taken as a plain float with
    // a dotted name.
    const Case cases[] = {
        {"material._Color.r", true, RendererMaterialAnimationBinding::kColorLetterBit},
        {"material._Color.x", true, 0},
        {"material._Color.b", true, (2u << 28) | RendererMaterialAnimationBinding::kColorLetterBit},
        {"material._Color.w", true, 3u << 28},
        {"material._Cutoff", true, RendererMaterialAnimationBinding::kPlainFloatBit},
        {"material._Color.rg", false, 0},
        {"material._Color.q", false, 0},
        {"material._Color.", false, 0},
        {"materials._Color.r", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        GenericBinding generic;
        ASSERT_EQ(properties.MatchAttribute(c.path, false, generic), c.matches);
        if (!c.matches)
            continue;
        EXPECT_EQ(generic.attribute & ~RendererMaterialAnimationBinding::kPropertyMask, c.bits);
        const char* name = std::strncmp(c.path + 9, "_Color", 6) == 0 ? "_Color" : "_Cutoff";
        // The name's CRC gives up its top four bits to make room for the channel and kind.
        EXPECT_EQ(generic.attribute & RendererMaterialAnimationBinding::kPropertyMask, TextCrc(name) & 0x0fffffffu);
    }
    GenericBinding generic;
    EXPECT_FALSE(properties.MatchAttribute("material._Color.r", true, generic)) << "object-reference curves never bind";
}

TEST_F(RendererBindingTest, ReadingBeforeAnyWriteAsksTheMaterials)
{
    // The renderer has no values of its own yet, so these come from the material in slot 0; a name
    // it lacks reads as 0.
    EXPECT_FLOAT_EQ(properties.ReadFloat(BindProperty("material._Color.g")), 0.2f);
    EXPECT_FLOAT_EQ(properties.ReadFloat(BindProperty("material._Color.a")), 0.4f);
    EXPECT_EQ(properties.ReadFloat(BindProperty("material._Unknown")), 0.0f);
}

TEST_F(RendererBindingTest, WritesGoToTheRenderersOwnSheetOnly)
{
    const BoundProperty green = BindProperty("material._Color.g");
    properties.WriteFloat(green, 0.9f);
    EXPECT_FLOAT_EQ(properties.ReadFloat(green), 0.9f);
    EXPECT_FLOAT_EQ(m_Material->GetColor(FastPropertyName::GetOrCreateID("_Color")).g, 0.2f);
    const ShaderPropertySheet* sheet = Renderer().GetRendererData().propertySheet;
    ASSERT_NE(sheet, nullptr);
    // Taken by value before the second write, and the sheet is fetched afresh afterwards, because
    // a write may change the sheet or put another in its place.
    const uint32_t hash = sheet->GetHash();
    const BoundProperty cutoff = BindProperty("material._Cutoff");
    properties.WriteFloat(cutoff, 0.25f);
    EXPECT_FLOAT_EQ(properties.ReadFloat(cutoff), 0.25f);
    EXPECT_NE(Renderer().GetRendererData().propertySheet->GetHash(), hash);
}

TEST_F(RendererBindingTest, OnlyTheBlueEmissionCurveUpdatesRealtimeGI)
{
    CountingGI gi;
    SetEnlightenRuntimeManager(&gi);
    Renderer().SetDynamicLightmapIndex(0);
    const float values[3] = {0.5f, 0.25f, 0.125f};
    const char* paths[3] = {"material._EmissionColor.r", "material._EmissionColor.g", "material._EmissionColor.b"};
    for (int evaluation = 0; evaluation < 2; ++evaluation)
        for (int channel = 0; channel < 3; ++channel)
        {
            properties.WriteFloat(BindProperty(paths[channel]), values[channel]);
            // Expected totals run 0, 0, 1 in the first evaluation and 1, 1, 2 in the second. Blue
            // is written last, so one update per evaluation is sent after red and green are in
            // place.
            EXPECT_EQ(gi.updates, evaluation + (channel == 2 ? 1 : 0));
        }
    EXPECT_FLOAT_EQ(gi.last.z, 0.125f);
    // Without a realtime lightmap nothing reaches GI.
    Renderer().SetDynamicLightmapIndex(0xfffe);
    properties.WriteFloat(BindProperty("material._EmissionColor.b"), 1.0f);
    EXPECT_EQ(gi.updates, 2);
}

TEST_F(RendererBindingTest, MaterialSlotsBindObjectReferenceCurves)
{
    RendererAnimationBinding slots;
    struct Case
    {
        const char* path;
        bool objectReference;
        bool matches;
    };
    // Matching looks at the path and the curve kind alone, so index 2 passes although the renderer
    // has two slots. A negative index, a missing bracket or a float curve is refused.
    for (const Case& c : {Case{"m_Materials.Array.data[1]", true, true}, Case{"m_Materials.Array.data[2]", true, true},
                          Case{"m_Materials.Array.data[-1]", true, false}, Case{"m_Materials.Array.data[1]", false, false},
                          Case{"m_Materials.Array.data[1", true, false}})
    {
        GenericBinding generic;
        EXPECT_EQ(slots.MatchAttribute(c.path, c.objectReference, generic), c.matches) << c.path;
    }
    GenericBinding generic;
    ASSERT_TRUE(slots.MatchAttribute("m_Materials.Array.data[2]", true, generic));
    BoundProperty bound;
    // Binding a slot past the end succeeds as well; the check against the material count falls to
    // the write and the read.
    EXPECT_EQ(slots.BindTarget(Renderer(), generic, bound), Material::kClassID);
    slots.WriteReference(bound, m_Material->GetInstanceID());
    EXPECT_EQ(Renderer().GetMaterialCount(), 2) << "a slot past the materials is ignored";
    EXPECT_EQ(slots.ReadReference(bound), kInstanceIDNone);
    ASSERT_TRUE(slots.MatchAttribute("m_Materials.Array.data[1]", true, generic));
    ASSERT_EQ(slots.BindTarget(Renderer(), generic, bound), Material::kClassID);
    slots.WriteReference(bound, m_Material->GetInstanceID());
    EXPECT_EQ(Renderer().GetMaterialID(1), m_Material->GetInstanceID());
}

TEST_F(RendererBindingTest, ReceiveShadowsDeadZone)
{
    GenericPropertyBinding shadows;
    RendererAnimationBindings::RegisterNativeProperties(shadows);
    GenericBinding generic;
    ASSERT_TRUE(shadows.MatchAttribute("m_ReceiveShadows", false, generic));
    EXPECT_EQ(generic.attribute, TextCrc("m_ReceiveShadows"));
    BoundProperty bound;
    ASSERT_EQ(shadows.BindTarget(Renderer(), generic, bound), kBoolValueType);
    EXPECT_EQ(shadows.PropertyPathFromBound(bound), "m_ReceiveShadows");
    // The flag turns on by distance from zero, not by sign: -0.5 gives 1, while 0.0005 and -0.0005
    // give 0. Results alternate, so a write that did nothing would show.
    for (const auto& [value, expected] : {std::pair{-0.5f, 1.0f}, std::pair{0.0005f, 0.0f}, std::pair{2.0f, 1.0f},
                                          std::pair{-0.0005f, 0.0f}})
    {
        shadows.WriteFloat(bound, value);
        EXPECT_EQ(shadows.ReadFloat(bound), expected) << value;
    }
}
}
