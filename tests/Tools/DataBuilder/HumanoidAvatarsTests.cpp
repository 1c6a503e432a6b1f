/*
 * Turns a list of named bones into a description's "humanoid" entry and checks the Avatar fields
 * that AddHumanoidAvatars derives from it in place. kFigure is the one source of bones: BoneJson
 * and AvatarWithBones write it as JSON, and the expected indices follow from its order. XAxis and
 * MinusYAxis turn stored rotations into directions that can be compared with the figure's limbs.
 * The failure test edits the same list, one defect at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <zlib.h>

#include "Tools/DataBuilder/HumanoidAvatars.h"
#include "tests/Tools/DataBuilder/ParsedDescription.h"

namespace
{
// The position is relative to the parent: the left foot stands at 1 - 0.5 - 0.45 = 0.05 above the
// ground. The root bone has an empty parent, and a parent must be listed before its children.
struct DescribedBone
{
    const char* name;
    const char* parent;
    float x, y, z;
};
// A figure 1.8 high facing +z, its right side toward +x, with the bones a human needs.
const std::vector<DescribedBone> kFigure = {
    {"Hips", "", 0, 1, 0},
    {"Spine", "Hips", 0, 0.2f, 0},
    {"Head", "Spine", 0, 0.5f, 0},
    {"LeftUpperLeg", "Hips", -0.1f, 0, 0},
    {"LeftLowerLeg", "LeftUpperLeg", 0, -0.5f, 0},
    {"LeftFoot", "LeftLowerLeg", 0, -0.45f, 0},
    {"RightUpperLeg", "Hips", 0.1f, 0, 0},
    {"RightLowerLeg", "RightUpperLeg", 0, -0.5f, 0},
    {"RightFoot", "RightLowerLeg", 0, -0.45f, 0},
    {"LeftUpperArm", "Spine", -0.2f, 0.3f, 0},
    {"LeftLowerArm", "LeftUpperArm", -0.3f, 0, 0},
    {"LeftHand", "LeftLowerArm", -0.25f, 0, 0},
    {"RightUpperArm", "Spine", 0.2f, 0.3f, 0},
    {"RightLowerArm", "RightUpperArm", 0.3f, 0, 0},
    {"RightHand", "RightLowerArm", 0.25f, 0, 0},
    {"Prop", "RightHand", 0.1f, 0, 0},
};

// std::to_string keeps six decimals, so -0.45f is written as -0.450000, close enough for the
// tolerances used below.
std::string BoneJson(const DescribedBone& bone)
{
    return std::string(R"({"name": ")") + bone.name + R"(", "parent": ")" + bone.parent + R"(", "position": [)" + std::to_string(bone.x) +
           ", " + std::to_string(bone.y) + ", " + std::to_string(bone.z) + "]}";
}

// Takes finished JSON texts instead of bones, so that a test can slip in an entry BoneJson could
// not write. With no bones the array is present but empty.
std::string AvatarWithBones(const std::vector<std::string>& bones)
{
    std::string list;
    for (const std::string& bone : bones)
        list += (list.empty() ? "" : ", ") + bone;
    return R"({"objects": [{"pathID": 1, "class": "Avatar", "fields": {"m_Name": "Figure"}, "humanoid": {"bones": [)" + list + "]}}]}";
}

std::vector<std::string> FigureBones()
{
    std::vector<std::string> bones;
    for (const DescribedBone& bone : kFigure)
        bones.push_back(BoneJson(bone));
    return bones;
}

// The bytes are hashed without a terminator, and the callers give the full path from the root
// bone, joined by slashes.
uint32_t Crc(const std::string& text)
{
    return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(text.data()), uInt(text.size())));
}

// The x axis of a stored rotation {x, y, z, w}.
std::vector<float> XAxis(const rapidjson::Value& q)
{
    // First column of the rotation matrix of a unit quaternion. A quarter turn about z, with z = w
    // = 0.7071, gives {0, 1, 0}.
    const float x = q["x"].GetFloat(), y = q["y"].GetFloat(), z = q["z"].GetFloat(), w = q["w"].GetFloat();
    return {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)};
}

// The -y axis of a stored rotation.
std::vector<float> MinusYAxis(const rapidjson::Value& q)
{
    // Second column of the same matrix, negated. The quarter turn about z gives {1, 0, 0} here,
    // and no rotation gives {0, -1, 0}.
    const float x = q["x"].GetFloat(), y = q["y"].GetFloat(), z = q["z"].GetFloat(), w = q["w"].GetFloat();
    return {-2 * (x * y - z * w), -(1 - 2 * (x * x + z * z)), -2 * (y * z + x * w)};
}

// Compares by component, so both directions must be of unit length; a parallel but longer vector
// fails.
void ExpectDirection(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
{
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(actual[k], expected[k], 1e-5f) << what << " component " << k;
}
}

// Node 0 is the Animator's transform; each bone is a node named by the CRC-32 of its path, plays
// the human bone of its name, and has a joint frame along the bone whose zero muscles leave it
// unrotated. The body root stands at the figure's centre of mass, and its height is the scale.
TEST(HumanoidAvatars, BonesBecomeASkeletonWithJointFramesAlongThemAndAHumanOverIt)
{
    rapidjson::Document document = ParsedDescription(AvatarWithBones(FigureBones()));
    std::string error;
    ASSERT_TRUE(AddHumanoidAvatars(document, error)) << error;
    const rapidjson::Value& object = document["objects"][0];
    // The entry is consumed: what is left is an ordinary Avatar with its fields, and the name it
    // already had is kept.
    EXPECT_FALSE(object.HasMember("humanoid"));
    const rapidjson::Value& fields = object["fields"];
    EXPECT_STREQ(fields["m_Name"].GetString(), "Figure");
    const rapidjson::Value& avatar = fields["m_Avatar"];
    const rapidjson::Value& skeleton = avatar["m_AvatarSkeleton"]["data"];
    // Node i + 1 is kFigure[i], because node 0 is put in front. So node 14 is RightLowerArm and
    // its parent, 13, is RightUpperArm. Inserting a bone into kFigure shifts all the indices
    // below.
    ASSERT_EQ(skeleton["m_Node"].Size(), kFigure.size() + 1);
    EXPECT_EQ(skeleton["m_ID"][0].GetUint(), 0u);
    EXPECT_EQ(skeleton["m_ID"][14].GetUint(), Crc("Hips/Spine/RightUpperArm/RightLowerArm"));
    EXPECT_EQ(skeleton["m_Node"][14]["m_ParentId"].GetInt(), 13);
    EXPECT_EQ(skeleton["m_Node"][0]["m_AxesId"].GetInt(), -1);
    EXPECT_EQ(skeleton["m_Node"][14]["m_AxesId"].GetInt(), 14);
    const rapidjson::Value& axes = skeleton["m_AxesArray"];
    // Along the bone to its first child; a last bone keeps its parent's; the head looks forward.
    ExpectDirection(XAxis(axes[13]["m_PreQ"]), {1, 0, 0}, "right upper arm");
    ExpectDirection(XAxis(axes[10]["m_PreQ"]), {-1, 0, 0}, "left upper arm");
    ExpectDirection(XAxis(axes[4]["m_PreQ"]), {0, -1, 0}, "left upper leg");
    ExpectDirection(XAxis(axes[16]["m_PreQ"]), {1, 0, 0}, "prop");
    ExpectDirection(MinusYAxis(axes[3]["m_PreQ"]), {0, 0, 1}, "head");
    // The two frames must be equal to the last bit, not just close, for them to cancel when the
    // muscles are zero.
    for (rapidjson::SizeType i = 0; i < axes.Size(); ++i)
        for (const char* c : {"x", "y", "z", "w"})
            EXPECT_EQ(axes[i]["m_PreQ"][c].GetFloat(), axes[i]["m_PostQ"][c].GetFloat()) << i;
    // The length is the distance to the child the bone points at: RightLowerArm lies 0.3 from
    // RightUpperArm.
    EXPECT_NEAR(axes[13]["m_Length"].GetFloat(), 0.3f, 1e-6f);
    const rapidjson::Value& human = avatar["m_Human"]["data"];
    // Indexed by human bone, with the skeleton node as the value: slot 18, the right hand, holds
    // 15. A human bone the figure lacks holds -1 and is no error unless it is a required one.
    const rapidjson::Value& boneIndex = human["m_HumanBoneIndex"];
    ASSERT_EQ(boneIndex.Size(), 24u);
    EXPECT_EQ(boneIndex[0].GetInt(), 1) << "Hips";
    EXPECT_EQ(boneIndex[10].GetInt(), 3) << "Head";
    EXPECT_EQ(boneIndex[18].GetInt(), 15) << "RightHand";
    EXPECT_EQ(boneIndex[8].GetInt(), -1) << "no Chest";
    const rapidjson::Value& rootX = human["m_RootX"];
    // Left and right limbs mirror each other, so their masses cancel in x. The height is checked
    // only as a range, which leaves room for changes in how mass is shared out.
    EXPECT_NEAR(rootX["t"]["x"].GetFloat(), 0.0f, 1e-5f) << "the figure is symmetric";
    EXPECT_GT(rootX["t"]["y"].GetFloat(), 0.9f) << "the centre of mass is above the hips' joints";
    EXPECT_LT(rootX["t"]["y"].GetFloat(), 1.3f);
    EXPECT_NEAR(rootX["q"]["w"].GetFloat(), 1.0f, 1e-5f) << "the body faces +z";
    EXPECT_EQ(human["m_Scale"].GetFloat(), rootX["t"]["y"].GetFloat());
    // Node 16 is Prop, which plays no human bone but keeps its index in this array too.
    EXPECT_EQ(avatar["m_HumanSkeletonIndexArray"][16].GetInt(), 16);
    const rapidjson::Value& paths = fields["m_TOS"];
    // One entry fewer than there are nodes, as node 0 is left out; entry 15 therefore belongs to
    // node 16.
    ASSERT_EQ(paths.Size(), kFigure.size());
    EXPECT_EQ(paths[15]["first"].GetUint(), Crc("Hips/Spine/RightUpperArm/RightLowerArm/RightHand/Prop"));
    EXPECT_STREQ(paths[15]["second"].GetString(), "Hips/Spine/RightUpperArm/RightLowerArm/RightHand/Prop");
}

TEST(HumanoidAvatars, MalformedBonesAndIncompleteHumansFailNamingTheObject)
{
    // Each list but the empty one is the complete figure with one defect, so no other check can
    // fail first.
    struct Case
    {
        std::vector<std::string> bones;
        const char* error;
    };
    std::vector<std::string> withoutLeftHand = FigureBones();
    // Index 11 is LeftHand. No bone has it as parent, so removing it leaves every remaining parent
    // listed.
    withoutLeftHand.erase(withoutLeftHand.begin() + 11);
    std::vector<std::string> twice = FigureBones();
    twice.push_back(BoneJson({"Spine", "Hips", 0, 0.1f, 0}));
    std::vector<std::string> orphan = FigureBones();
    orphan.push_back(BoneJson({"Tail", "Nowhere", 0, 0, -0.1f}));
    std::vector<std::string> flat = FigureBones();
    // Written by hand because the position has two numbers, which a DescribedBone cannot express.
    flat.push_back(R"({"name": "Tail", "parent": "Hips", "position": [0, 0]})");
    const Case cases[] = {
        {withoutLeftHand, "object 0: a humanoid needs the bones Hips, Spine, Head"},
        {twice, "object 0: humanoid bone names must be unique and not empty: \"Spine\""},
        {orphan, "object 0: the parent of humanoid bone \"Tail\" is not listed before it"},
        {flat, "object 0: a humanoid bone needs a \"name\", a \"parent\" and a \"position\" of three numbers"},
        {{}, "object 0: \"humanoid\" needs a \"bones\" array"},
    };
    for (const Case& c : cases)
    {
        rapidjson::Document document = ParsedDescription(AvatarWithBones(c.bones));
        std::string error;
        EXPECT_FALSE(AddHumanoidAvatars(document, error)) << c.error;
        // A prefix match, since the first message goes on to list further bones.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
