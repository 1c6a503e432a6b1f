/*
 * Checks how legacy animation curves find and write their targets. The first tests cover the parts
 * that need no objects: the identity hash, the set that numbers identities and the parser of
 * material attributes. The fixture then builds a small hierarchy, and its Bind helper passes
 * identities through the set to the binder, which fills the bound curves, the affected transforms
 * and the change mask. The remaining tests examine those results and write values through the
 * bound curves to see them arrive in the objects.
 */
#include <libelf.h>

#include <string>
#include <vector>

#include "AnimationBindingFixtures.h"
#include "Runtime/Animation/LegacyCurveBinder.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "TestSupport/TestRenderer.h"

namespace
{
TEST(LegacyCurveIdentity, HashIsElfHashOfPathAndAttributeFlooredAtTwo)
{
    // libelf's function is the reference. Length matters here: from the seventh character on, the
    // running value can reach the top four bits, which the hash folds back in, so the longer texts
    // exercise a step that "a" never reaches.
    for (const char* text : {"", "a", "Arm/Hand", "m_LocalPosition", "material._Color.a", "abcdefghijklmnopqrstuvwxyz0123456789"})
        EXPECT_EQ(ElfHash(text), uint32_t(elf_hash(text))) << text;
    EXPECT_EQ(HashCurveIdentity("Arm", "m_Weight"), ElfHash("Arm") ^ 4u ^ ElfHash("m_Weight"));
    // ELF("") ^ 4 ^ ELF("\x04") = 0, and "" with "\x05" gives 1: both are reserved bucket marks.
    EXPECT_EQ(HashCurveIdentity("", "\x04"), 2u);
    EXPECT_EQ(HashCurveIdentity("", "\x05"), 2u);
}

TEST(LegacyCurveIdentity, SetNumbersIdentitiesInInsertionOrderAndTellsClassesApart)
{
    AnimationCurveIDSet set;
    const std::string path = "Arm";
    const std::string samePath = "Arm"; // another string with the same text
    EXPECT_EQ(set.Add({path.c_str(), 4, "m_LocalPosition", nullptr}), 0);
    EXPECT_EQ(set.Add({path.c_str(), 1, "m_LocalPosition", nullptr}), 1);
    // The pointer differs from the first Add but the text is equal, so the old index 0 comes back
    // and the next new identity gets 2, not 3.
    EXPECT_EQ(set.Add({samePath.c_str(), 4, "m_LocalPosition", nullptr}), 0);
    EXPECT_EQ(set.Add({"", 4, "m_LocalScale", nullptr}), 2);
    EXPECT_EQ(set.Size(), 3u);
    EXPECT_EQ(set.Find({"", 4, "m_LocalScale", nullptr}), 2);
    // The class is part of the identity: the same path and attribute were added under class 4
    // only, so class 1 finds nothing.
    EXPECT_EQ(set.Find({"", 1, "m_LocalScale", nullptr}), -1);
}

TEST(LegacyMaterialAttribute, GrammarGivesIndexKindAndComponent)
{
    struct Row
    {
        const char* attribute;
        bool binds;
        uint64_t index;
        int32_t kind;
        const char* property;
        uint32_t component;
    };
    // An optional "[n]." picks the material, 0 when absent, and an optional suffix picks the
    // component. Colour and vector letters give 0 to 3 by position, while sx, sy, ox and oy also
    // give 0 to 3 but select the scale-offset kind. An unclosed, negative or non-numeric index, an
    // unknown suffix, several letters at once and an empty text are refused.
    const Row rows[] = {
        {"_Glossiness", true, 0, kBindMaterialFloat, "_Glossiness", 0},
        {"[1]._Color.a", true, 1, kBindMaterialVectorComponent, "_Color", 3},
        {"_Color.r", true, 0, kBindMaterialVectorComponent, "_Color", 0},
        {"_Color.rgb", false, 0, 0, "", 0},
        {"_Color.g", true, 0, kBindMaterialVectorComponent, "_Color", 1},
        {"_Vec.z", true, 0, kBindMaterialVectorComponent, "_Vec", 2},
        {"[3]._Vec.w", true, 3, kBindMaterialVectorComponent, "_Vec", 3},
        {"_MainTex_ST.sy", true, 0, kBindMaterialScaleOffsetComponent, "_MainTex_ST", 1},
        {"_MainTex_ST.sx", true, 0, kBindMaterialScaleOffsetComponent, "_MainTex_ST", 0},
        {"_MainTex_ST.ox", true, 0, kBindMaterialScaleOffsetComponent, "_MainTex_ST", 2},
        {"_MainTex_ST.oy", true, 0, kBindMaterialScaleOffsetComponent, "_MainTex_ST", 3},
        {"_Color.q", false, 0, 0, "", 0},
        {"[2", false, 0, 0, "", 0},
        {"[-1]._Color.a", false, 0, 0, "", 0},
        {"[x]._Color.a", false, 0, 0, "", 0},
        {"", false, 0, 0, "", 0},
    };
    for (const Row& row : rows)
    {
        // Starting at 99 shows that the parser sets the index itself when the attribute has no
        // bracket; an untouched value would fail the rows that expect 0.
        uint64_t index = 99;
        int32_t bindType = 0;
        ASSERT_EQ(ParseMaterialAttribute(row.attribute, index, bindType), row.binds) << row.attribute;
        // A refused attribute is judged by the return value alone, so the zeros in those rows are
        // mere fillers.
        if (!row.binds)
            continue;
        EXPECT_EQ(index, row.index) << row.attribute;
        // bindType packs three parts: the kind in bits 0 to 3, the low 24 bits of the property ID
        // in bits 4 to 27 and the component in bits 28 to 31. For "[1]._Color.a" the top four bits
        // hold 3, and the 1 travels separately in index.
        EXPECT_EQ(uint32_t(bindType) & 0xF, uint32_t(row.kind)) << row.attribute;
        EXPECT_EQ((uint32_t(bindType) >> 4) & 0xFFFFFF, uint32_t(FastPropertyName::GetOrCreateID(row.property)) & 0xFFFFFF) << row.attribute;
        EXPECT_EQ(uint32_t(bindType) >> 28, row.component) << row.attribute;
    }
}

// Curve paths are relative to root and leave out its name: "" is root itself, "Arm/Hand" is hand.
class LegacyCurveBinderTest : public animtest::BindingTest
{
protected:
    void SetUp() override
    {
        root = &MakeNode("root");
        arm = &MakeNode("Arm", root);
        hand = &MakeNode("Hand", arm);
        leg = &MakeNode("Leg", root);
    }

    // Binds the identities and answers the bound curve of each, by index.
    std::vector<BoundCurve> Bind(const std::vector<AnimationCurveID>& ids)
    {
        // The set merges equal identities, so result[i] belongs to ids[i] only while the
        // identities passed in are distinct.
        AnimationCurveIDSet set;
        for (const AnimationCurveID& id : ids)
            set.Add(id);
        dynamic_array<BoundCurve> bound(kMemTempAlloc);
        BindLegacyCurves(set, *root, bound, affected, changeMask);
        std::vector<BoundCurve> result(bound.begin(), bound.end());
        return result;
    }

    Transform* root = nullptr;
    Transform* arm = nullptr;
    Transform* hand = nullptr;
    Transform* leg = nullptr;
    dynamic_array<Transform*> affected{kMemTempAlloc};
    uint32_t changeMask = 0;
};

TEST_F(LegacyCurveBinderTest, BindsTransformsActiveStateAndFieldsAndListsTopmostAnimatedTransforms)
{
    AnimatedFields& fields = Attach<AnimatedFields>(*leg);
    const auto bound = Bind({{"Arm", 4, "m_LocalRotation", nullptr},
                             {"Arm/Hand", 4, "m_LocalScale", nullptr},
                             {"", 1, "m_IsActive", nullptr},
                             {"Leg", AnimatedFields::kClassID, "m_Visible", nullptr},
                             {"Missing", 4, "m_LocalPosition", nullptr},
                             {"Leg", 4, "m_LocalEuler", nullptr},
                             {"Arm", 1, "m_Layer", nullptr}});
    ASSERT_EQ(bound.size(), 7u);
    EXPECT_EQ(bound[0].property.bindType, kBindLocalRotation);
    EXPECT_EQ(bound[0].property.targetObject, arm);
    EXPECT_EQ(bound[0].targetInstanceID, arm->GetInstanceID());
    EXPECT_EQ(bound[1].property.bindType, kBindLocalScale);
    EXPECT_EQ(bound[2].property.bindType, kBindGameObjectActive);
    EXPECT_EQ(bound[2].property.targetObject, &root->GetGameObject());
    EXPECT_EQ(bound[3].property.bindType, kBindBool);
    EXPECT_EQ(bound[3].property.targetObject, &fields);
    EXPECT_EQ(bound[4].property.bindType, kUnbound);
    // An unresolved path still takes its slot in the result, so the curves after it keep their
    // indices.
    EXPECT_EQ(bound[4].targetInstanceID, 0);
    EXPECT_EQ(bound[5].property.bindType, kBindLocalEuler);
    // m_Layer is an integer: no float access.
    EXPECT_EQ(bound[6].property.bindType, kUnbound);

    // hand is animated too but lies below arm, so arm stands for both. leg is listed for its Euler
    // curve.
    EXPECT_EQ(std::vector<Transform*>(affected.begin(), affected.end()), (std::vector<Transform*>{arm, leg}));
    // The Euler curve counts as rotation, and the position curve adds no bit because its path was
    // not found.
    EXPECT_EQ(changeMask, uint32_t(kAnimatesRotation | kAnimatesScale));

    EXPECT_TRUE(WriteLegacyCurveValue(bound[3], 1.0f));
    EXPECT_TRUE(fields.m_Visible);
    // The active state is written as a float as well: 0 deactivates the game object.
    EXPECT_TRUE(WriteLegacyCurveValue(bound[2], 0.0f));
    EXPECT_FALSE(root->GetGameObject().IsActive());
}

TEST_F(LegacyCurveBinderTest, ReferenceFieldsOfTheTypeTreeTakeNoFloatCurve)
{
    // GameObject's component list holds references, never floats.
    const auto bound = Bind({{"", 1, "m_Component", nullptr}, {"", 1, "m_Name", nullptr}});
    EXPECT_EQ(bound[0].property.bindType, kUnbound);
    // The name is text, which has no float access either.
    EXPECT_EQ(bound[1].property.bindType, kUnbound);
}

TEST_F(LegacyCurveBinderTest, MaterialCurvesWriteTheRenderersOwnMaterialWithinItsCount)
{
    TestRenderer& renderer = Attach<TestRenderer>(*arm);
    auto* material = static_cast<Material*>(Object::Produce(Material::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    const int32_t color = FastPropertyName::GetOrCreateID("_Color");
    material->SetColor(color, ColorRGBAf(1, 1, 1, 1));
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(0, material->GetInstanceID());

    // Class 21 curves name a path, yet the bound target is the renderer there. The three cases are
    // a material within the count, one past it and a node without a renderer.
    const auto bound = Bind({{"Arm", 21, "_Color.a", nullptr}, {"Arm", 21, "[1]._Color.a", nullptr}, {"Leg", 21, "_Color.a", nullptr}});
    EXPECT_EQ(bound[0].property.targetObject, &renderer);
    EXPECT_EQ(bound[1].property.target, 1u);
    EXPECT_EQ(bound[2].property.bindType, kUnbound);

    // The write gives the renderer a material of its own, so other users of the shared one do not
    // change colour.
    EXPECT_TRUE(WriteLegacyCurveValue(bound[0], 0.25f));
    Material* own = renderer.GetMaterialInstance(0, 1);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, material);
    EXPECT_EQ(own->GetColor(color).a, 0.25f);
    EXPECT_EQ(material->GetColor(color).a, 1.0f) << "the shared material stays as it was";
    // Index 1 did bind although the renderer has one material; the count is checked at the write,
    // which fails and must not grow the list.
    EXPECT_FALSE(WriteLegacyCurveValue(bound[1], 0.5f));
    EXPECT_EQ(renderer.GetMaterialCount(), 1);
    // The test produced the shared material itself, so it also destroys it.
    Object::DestroyAndFree(material);
}

TEST_F(LegacyCurveBinderTest, OtherClassesBindThroughTheCacheAndItsCustomKinds)
{
    AnimatedFields& fields = Attach<AnimatedFields>(*hand);
    // Outlives the test: the process-wide cache keeps the registration.
    static animtest::ProbeBinding probe;
    AnimationBindingCache::Get()->RegisterCustomBinding(AnimatedFields::kClassID, animtest::ProbeBinding::kKind, &probe);
    const auto bound = Bind({{"Arm/Hand", AnimatedFields::kClassID, "m_Tint.r", nullptr},
                             {"Arm/Hand", AnimatedFields::kClassID, "probe.3", nullptr}});
    EXPECT_TRUE(WriteLegacyCurveValue(bound[0], 0.75f));
    EXPECT_EQ(fields.m_Tint.r, 0.75f);
    EXPECT_TRUE(WriteLegacyCurveValue(bound[1], 1.0f));
    // A write of 1 has to leave 4 here, so the value went through the registered probe and not
    // straight into a float field.
    EXPECT_EQ(fields.m_Weight, 4.0f);
}
}
