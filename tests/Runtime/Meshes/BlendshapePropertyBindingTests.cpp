/*
 * Checks how animation attributes of the form "blendShape.Name" are tied to the blend shape
 * channels of a skinned mesh. MatchAttribute turns the text into a hash, BindTarget looks for the
 * channel with that hash on the renderer's mesh and stores its index, and reads and writes then go
 * through that index to the renderer's weights. The calls therefore have to come in this order.
 * The translation between attributes and serialized property paths is tested separately.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>

#include <optional>

#include "MeshDeviceFixture.h"
#include "SkinnedMeshTestSupport.h"
#include "Runtime/Meshes/BlendshapePropertyBinding.h"

using namespace meshtest;
using namespace skinnedtest;

namespace
{
uint32_t ZlibCrc(const char* text)
{
    return uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(text), uInt(std::strlen(text))));
}

// A renderer whose mesh has the channels "Smile", "Frown" and "Blink" (hashed as the importer does).
class BlendshapeBindingTest : public MeshOnRecordingDeviceTest
{
protected:
    void SetUp() override
    {
        MeshOnRecordingDeviceTest::SetUp();
        m_Rig.emplace();
        Mesh& mesh = Make();
        FillQuad(mesh);
        for (const char* name : {"Smile", "Frown", "Blink"})
        {
            MeshBlendShapeChannel channel;
            channel.name.Assign(name, kMemDynamicArray);
            // Binding compares hashes, so a channel needs its nameHash set as well as its name.
            // The order of the names gives Smile, Frown and Blink the indices 0, 1 and 2.
            channel.nameHash = ZlibCrc(name);
            mesh.GetBlendShapes().channels.push_back(channel);
        }
        m_Rig->renderer().SetMesh(mesh.GetInstanceID());
    }
    void TearDown() override
    {
        // The rig refers to the mesh and goes before the base fixture is torn down.
        m_Rig.reset();
        MeshOnRecordingDeviceTest::TearDown();
    }
    SkinnedMeshRenderer& Renderer() { return m_Rig->renderer(); }

    BlendshapePropertyBinding binding;

private:
    std::optional<SkinnedRig> m_Rig;
};

TEST_F(BlendshapeBindingTest, AttributesBindToTheChannelOfTheSameName)
{
    struct Case
    {
        const char* attribute;
        bool objectReference;
        bool matches;
        int32_t valueType;
        uint64_t channel;
    };
    // Matching looks only at the form: an object reference or a prefix in the wrong case is
    // refused, while an unknown name still matches and fails later, when BindTarget finds no
    // channel.
    const Case cases[] = {
        {"blendShape.Frown", false, true, kFloatValueType, 1},
        {"blendShape.Blink", false, true, kFloatValueType, 2},
        {"blendShape.Missing", false, true, kUnboundValueType, 0},
        {"blendShape.", false, true, kUnboundValueType, 0},
        {"blendShape.Smile", true, false, kUnboundValueType, 0},
        {"blendshape.Smile", false, false, kUnboundValueType, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        GenericBinding generic;
        ASSERT_EQ(binding.MatchAttribute(c.attribute, c.objectReference, generic), c.matches);
        if (!c.matches)
            continue;
        // The prefix "blendShape." is 11 characters long, so only the channel name behind it is
        // hashed.
        EXPECT_EQ(generic.attribute, ZlibCrc(c.attribute + 11));
        BoundProperty bound;
        EXPECT_EQ(binding.BindTarget(Renderer(), generic, bound), c.valueType);
        // The target is compared only for a bound property; an unbound one has no channel to name.
        if (c.valueType == kFloatValueType)
        {
            EXPECT_EQ(bound.target, c.channel);
        }
    }
}

TEST_F(BlendshapeBindingTest, AnEmptyChannelNameBindsOnlyToTheEmptyNamesHash)
{
    MeshBlendShapeChannel unnamed;
    unnamed.nameHash = ZlibCrc("");
    // Appended behind the three named channels, the unnamed one gets index 3. Without it the same
    // attribute stays unbound, as the case table above shows.
    Renderer().GetCachedMesh()->GetBlendShapes().channels.push_back(unnamed);
    GenericBinding generic;
    ASSERT_TRUE(binding.MatchAttribute("blendShape.", false, generic));
    BoundProperty bound;
    EXPECT_EQ(binding.BindTarget(Renderer(), generic, bound), kFloatValueType);
    EXPECT_EQ(bound.target, 3u);
}

TEST_F(BlendshapeBindingTest, CurveValuesReachTheRendererWeights)
{
    GenericBinding generic;
    ASSERT_TRUE(binding.MatchAttribute("blendShape.Blink", false, generic));
    BoundProperty bound;
    ASSERT_EQ(binding.BindTarget(Renderer(), generic, bound), kFloatValueType);
    binding.WriteFloat(bound, 42.0f);
    // Blink is the third channel, so the value must arrive at weight 2 without any scaling.
    EXPECT_EQ(Renderer().GetBlendShapeWeight(2), 42.0f);
    EXPECT_EQ(binding.ReadFloat(bound), 42.0f);
    // A weight is a plain float, so reading it as an object reference gives none.
    EXPECT_EQ(binding.ReadReference(bound), kInstanceIDNone);
}

TEST_F(BlendshapeBindingTest, PropertyPathsAndAttributesTranslate)
{
    struct Case
    {
        const char* path;
        const char* attribute;
    };
    // Index 3 is the first one past the mesh's three channels, and 99999999999 does not fit in 32
    // bits. Such paths, a negative index and a path to another property all give an empty
    // attribute.
    const Case cases[] = {
        {"m_BlendShapeWeights.Array.data[0]", "blendShape.Smile"},
        {"m_BlendShapeWeights.Array.data[2]", "blendShape.Blink"},
        {"m_BlendShapeWeights.Array.data[3]", ""},
        {"m_BlendShapeWeights.Array.data[-1]", ""},
        {"m_BlendShapeWeights.Array.data[99999999999]", ""},
        {"m_Materials.Array.data[0]", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(binding.AttributeFromPropertyPath(Renderer(), c.path), c.attribute) << c.path;
    // The way back needs only the channel index, so no renderer is passed and the target is set by
    // hand.
    BoundProperty bound;
    bound.target = 2;
    EXPECT_EQ(binding.PropertyPathFromBound(bound), "m_BlendShapeWeights.Array.data[2]");
}
}
