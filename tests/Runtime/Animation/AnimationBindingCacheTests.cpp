/*
 * Checks the name hash against zlib's crc32 and then follows a curve through
 * AnimationBindingCache. Named turns a path, class ID and attribute into a GenericBinding without
 * needing an object. BindCurve resolves that binding on a node into a BoundProperty, and
 * SetBoundFloat and GetBoundFloat write and read through the result. Custom kinds must be
 * registered before Named runs, because the kind is chosen when the binding is created.
 */
#include <random>
#include <string>

#include <zlib.h>

#include "AnimationBindingFixtures.h"
#include "Runtime/Kinemo/GenericBindingNames.h"
#include "Runtime/Kinemo/NameHash.h"

namespace
{
using animtest::ProbeBinding;

uint32_t ZlibCrc(const std::string& text)
{
    // The length is passed explicitly, so zero bytes inside the text are hashed too.
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

TEST(AnimationPathHash, EqualsZlibOnRandomTextsAndContinuesAcrossSeparators)
{
    // The fixed seed gives the same texts on each run, so the index in a failure message is enough
    // to reproduce it.
    std::mt19937 random(66);
    for (int i = 0; i < 1000; ++i)
    {
        // Lengths run from 0 to 39 and the bytes cover all 256 values, so empty texts, embedded
        // zeros and bytes that are negative as a signed char can come up.
        std::string text(random() % 40, '\0');
        for (char& c : text)
            c = char(random() % 256);
        ASSERT_EQ(kinemo::NameHash(text), ZlibCrc(text)) << i;
    }
    for (uint32_t index = 0; index < kinemo::kGenericBindingNameCount; ++index)
        EXPECT_EQ(kinemo::GetBindingNameID(index), ZlibCrc(kinemo::GetBindingName(index))) << index;
    for (const char* name : {"m_IsActive", "m_Tint.g", "m_LocalPosition"})
        EXPECT_EQ(kinemo::NameHash(name), ZlibCrc(name));

    // No separator may be hashed before the first name: "Hips" continued from CrcInit has to equal
    // the plain hash of "Hips".
    const uint32_t hips = kinemo::ContinuePathHash(CrcInit(), '/', "Hips");
    EXPECT_EQ(CrcFinalize(hips), kinemo::NameHash("Hips"));
    // Continues from the unfinalized value in hips. CrcFinalize is applied only to the copy being
    // compared, since a finalized hash cannot be extended this way.
    EXPECT_EQ(CrcFinalize(kinemo::ContinuePathHash(hips, '/', "Spine")), 0x8C21C2CEu);
    EXPECT_EQ(kinemo::NameHash(""), 0u);
}

class AnimationBindingCacheTest : public animtest::BindingTest
{
protected:
    GenericBinding Named(const char* path, int classID, const char* attribute, bool isPPtrCurve = false)
    {
        return cache.CreateGenericBinding(path, classID, 0, attribute, isPPtrCurve);
    }

    // googletest builds a new fixture for each test, so registrations and cached tables do not
    // carry over between tests.
    AnimationBindingCache cache;
    ProbeBinding probe;
};

TEST_F(AnimationBindingCacheTest, AnimatorNamesBecomeMuscleBindingsAndOtherNamesAskTheRegisteredKinds)
{
    const GenericBinding root = Named("", 95, "RootT.y");
    EXPECT_EQ(root.customType, kAnimatorMuscleBindingKind);
    // A muscle binding stores a small index here, whereas a plain binding such as m_Speed below
    // stores the hash of its name.
    EXPECT_EQ(root.attribute, 8u);

    ProbeBinding later;
    // Both registrations match "probe.5" with the same code, so only customType shows which one
    // answered. Registration order decides, even though the second names the exact class.
    cache.RegisterCustomBinding(Component::kClassID, ProbeBinding::kKind, &probe);
    cache.RegisterCustomBinding(AnimatedFields::kClassID, kGenericPropertyBinding, &later);
    // Registered under a base class, asked first: it wins.
    const GenericBinding custom = Named("Arm", AnimatedFields::kClassID, "probe.5");
    EXPECT_EQ(custom.customType, ProbeBinding::kKind);
    EXPECT_EQ(custom.attribute, 5u);
    EXPECT_EQ(custom.path, kinemo::NameHash("Arm"));
    // Not a muscle name: the registrations answer for the animator too, and none matches here.
    const GenericBinding plain = Named("", 95, "m_Speed");
    EXPECT_EQ(plain.customType, 0);
    EXPECT_EQ(plain.attribute, kinemo::NameHash("m_Speed"));
    // ProbeBinding turns down reference curves, so the same name that matched above now falls
    // through both registrations to 0.
    EXPECT_EQ(Named("", AnimatedFields::kClassID, "probe.5", true).customType, 0);
}

TEST_F(AnimationBindingCacheTest, NativeFieldsBindByTheirTypeAndFlags)
{
    Transform& node = MakeNode("node");
    AnimatedFields& fields = Attach<AnimatedFields>(node);
    // Holds what a bind must return, the bind type it must leave, and the field address it must
    // find, null when nothing binds.
    struct Row
    {
        const char* attribute;
        int32_t code;
        int32_t bindType;
        const void* address;
    };
    // The type alone does not decide. m_Count and m_Toggle are both uint8_t, but only m_Toggle is
    // transferred with kTransferTreatIntegerAsBool and binds as a bool. m_Locked is a float kept
    // out by kTransferNotAnimatable, and "m_Tint.g" reaches into a nested struct.
    const Row rows[] = {
        {"m_Weight", kFloatValueType, kBindFloat, &fields.m_Weight},
        {"m_Visible", kBoolValueType, kBindBool, &fields.m_Visible},
        {"m_Count", kUnboundValueType, kUnbound, nullptr},
        {"m_Toggle", kBoolValueType, kBindBool, &fields.m_Toggle},
        {"m_Locked", kUnboundValueType, kUnbound, nullptr},
        {"m_Number", kUnboundValueType, kUnbound, nullptr},
        {"m_Tint.g", kFloatValueType, kBindFloat, &fields.m_Tint.g},
        {"m_Missing", kUnboundValueType, kUnbound, nullptr},
    };
    for (const Row& row : rows)
    {
        // Made anew for each row, so a failed bind is checked against the defaults and not against
        // the previous row's target.
        BoundProperty bound;
        EXPECT_EQ(cache.BindCurve(Named("", AnimatedFields::kClassID, row.attribute), node, bound), row.code) << row.attribute;
        EXPECT_EQ(bound.bindType, row.bindType) << row.attribute;
        EXPECT_EQ(reinterpret_cast<const void*>(bound.target), row.address) << row.attribute;
        EXPECT_EQ(bound.targetObject, row.address != nullptr ? &fields : nullptr) << row.attribute;
    }
    // A float field cannot take a reference curve, even though its name matches.
    BoundProperty reference;
    EXPECT_EQ(cache.BindReferenceCurve(Named("", AnimatedFields::kClassID, "m_Weight", true), node, reference), kUnboundValueType);
    BoundProperty animator;
    // The node has no animator, yet the call reports a float while bindType stays kUnbound. The
    // return code alone therefore does not prove that there is a target to write to.
    EXPECT_EQ(cache.BindCurve(Named("", 95, "m_Speed"), node, animator), kFloatValueType);
    EXPECT_EQ(animator.bindType, kUnbound);
    // The node carries no NarrowValue component, so there is nothing to bind to.
    BoundProperty absent;
    EXPECT_EQ(cache.BindCurve(Named("", NarrowValue::kClassID, "m_Value"), node, absent), kUnboundValueType);
}

TEST_F(AnimationBindingCacheTest, ActiveStateBindsBelowTheRootOnlyAndReadsTheOwnFlag)
{
    Transform& root = MakeNode("root");
    Transform& child = MakeNode("child", &root);
    BoundProperty atRoot;
    EXPECT_EQ(cache.BindCurve(Named("", 1, "m_IsActive"), root, atRoot), kUnboundValueType);
    EXPECT_EQ(atRoot.bindType, kUnbound);
    BoundProperty active;
    ASSERT_EQ(cache.BindCurve(Named("child", 1, "m_IsActive"), child, active), kBoolValueType);
    EXPECT_EQ(active.bindType, kBindGameObjectActive);
    EXPECT_EQ(active.targetObject, &child.GetGameObject());

    // Switching the parent off while the child's own flag is on separates the two states: the read
    // must still give 1.
    root.GetGameObject().SetActive(false);
    child.GetGameObject().SetActive(true);
    EXPECT_EQ(AnimationBindingCache::GetBoundFloat(active), 1.0f);
    // A value this close to zero counts as false. The flag does change here, but the call returns
    // false, unlike the same write to a bool field.
    EXPECT_FALSE(AnimationBindingCache::SetBoundFloat(active, 0.0005f));
    EXPECT_FALSE(child.GetGameObject().IsActive());
    EXPECT_EQ(AnimationBindingCache::GetBoundFloat(active), 0.0f);
    // The distance from zero counts, not the sign, so -0.002 switches the object on.
    AnimationBindingCache::SetBoundFloat(active, -0.002f);
    EXPECT_TRUE(child.GetGameObject().IsActive());
}

TEST_F(AnimationBindingCacheTest, BoolAndFloatWritesReportChanges)
{
    Transform& node = MakeNode("node");
    AnimatedFields& fields = Attach<AnimatedFields>(node);
    BoundProperty visible;
    BoundProperty weight;
    ASSERT_EQ(cache.BindCurve(Named("", AnimatedFields::kClassID, "m_Visible"), node, visible), kBoolValueType);
    ASSERT_EQ(cache.BindCurve(Named("", AnimatedFields::kClassID, "m_Weight"), node, weight), kFloatValueType);

    // m_Visible starts false and 0.0005 also counts as false, so nothing changes and the write
    // reports false.
    EXPECT_FALSE(AnimationBindingCache::SetBoundFloat(visible, 0.0005f));
    EXPECT_FALSE(fields.m_Visible);
    EXPECT_TRUE(AnimationBindingCache::SetBoundFloat(visible, -0.002f));
    EXPECT_TRUE(fields.m_Visible);
    // A bool reads back as exactly 1, not as the -0.002 that was written.
    EXPECT_EQ(AnimationBindingCache::GetBoundFloat(visible), 1.0f);
    EXPECT_TRUE(AnimationBindingCache::SetBoundFloat(visible, 0.0005f));
    EXPECT_FALSE(fields.m_Visible);

    EXPECT_TRUE(AnimationBindingCache::SetBoundFloat(weight, 2.5f));
    // Writing the value already stored is not a change, so the second call returns false.
    EXPECT_FALSE(AnimationBindingCache::SetBoundFloat(weight, 2.5f));
    EXPECT_EQ(fields.m_Weight, 2.5f);
    EXPECT_EQ(AnimationBindingCache::GetBoundFloat(weight), 2.5f);
}

// A table built from one derived class must not serve another derived class of the same base.
TEST_F(AnimationBindingCacheTest, DerivedClassesOfOneBaseWriteAtTheirOwnOffsets)
{
    Transform& first = MakeNode("first");
    Transform& second = MakeNode("second");
    NarrowValue& narrow = Attach<NarrowValue>(first);
    WideValue& wide = Attach<WideValue>(second);
    // The binding names the base class, so one binding has to resolve to NarrowValue on the first
    // node and WideValue on the second.
    const GenericBinding binding = Named("", ValueBase::kClassID, "m_Value");
    BoundProperty narrowBound;
    BoundProperty wideBound;
    ASSERT_EQ(cache.BindCurve(binding, first, narrowBound), kFloatValueType);
    ASSERT_EQ(cache.BindCurve(binding, second, wideBound), kFloatValueType);
    AnimationBindingCache::SetBoundFloat(narrowBound, 1.5f);
    AnimationBindingCache::SetBoundFloat(wideBound, 2.5f);
    EXPECT_EQ(narrow.m_Value, 1.5f);
    EXPECT_EQ(wide.m_Value, 2.5f);
    // A write at NarrowValue's offset would miss wide.m_Value and could land in this array, so the
    // array is checked as well.
    for (double padding : wide.m_Padding)
        EXPECT_EQ(padding, 0.0);
}

TEST_F(AnimationBindingCacheTest, CustomKindsBindThroughTheirImplementation)
{
    Transform& node = MakeNode("node");
    AnimatedFields& fields = Attach<AnimatedFields>(node);
    cache.RegisterCustomBinding(AnimatedFields::kClassID, ProbeBinding::kKind, &probe);

    BoundProperty bound;
    ASSERT_EQ(cache.BindCurve(Named("", AnimatedFields::kClassID, "probe.5"), node, bound), kFloatValueType);
    EXPECT_EQ(bound.bindType, ProbeBinding::kKind);
    EXPECT_EQ(bound.customBinding, &probe);
    EXPECT_EQ(bound.targetObject, &fields);
    // The probe adds its number, so 2 is stored as 2 + 5 = 7 and read back as 7 - 5 = 2.
    // WriteFloat returns nothing, and the call reports false although m_Weight changed.
    EXPECT_FALSE(AnimationBindingCache::SetBoundFloat(bound, 2.0f));
    EXPECT_EQ(fields.m_Weight, 7.0f);
    EXPECT_EQ(AnimationBindingCache::GetBoundFloat(bound), 2.0f);

    // The implementation refuses: out stays as it was.
    BoundProperty refused;
    // "probe.0" still matches by name and gets attribute 0; it is BindTarget that then refuses it.
    EXPECT_EQ(cache.BindCurve(Named("", AnimatedFields::kClassID, "probe.0"), node, refused), kUnboundValueType);
    EXPECT_EQ(refused.bindType, kUnbound);
    EXPECT_EQ(refused.customBinding, nullptr);
    // A kind nobody implements never binds.
    GenericBinding unimplemented = Named("", AnimatedFields::kClassID, "m_Weight");
    // The attribute is still the hash of m_Weight, which would bind as a plain field, so the
    // refusal comes from the kind alone.
    unimplemented.customType = kGenericPropertyBinding;
    BoundProperty none;
    EXPECT_EQ(cache.BindCurve(unimplemented, node, none), kUnboundValueType);
}
}
