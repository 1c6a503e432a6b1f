#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Tools/DataBuilder/MuscleClipCurves.h"
#include "tests/Tools/DataBuilder/ParsedDescription.h"

namespace
{
std::string ClipWithCurves(const std::string& curves)
{
    return R"({"objects": [{"pathID": 1, "class": "AnimationClip", "fields": {"m_Name": "Path"}, "transformCurves": {"loop": true, "curves": [)" +
           curves + "]}}]}";
}

float WordFloat(const rapidjson::Value& word)
{
    const uint32_t bits = word.GetUint();
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// A position curve of three keys and a scale curve of two: six streamed curves, a frame at each
// key time (0, 1 and 2) holding the segments that start there, linear to the next key and held at
// the last; the bindings name the Animator's own transform (path 0) and "Arm" by its CRC-32.
TEST(MuscleClipCurves, TransformCurvesBecomeStreamedSegmentsAndBindings)
{
    rapidjson::Document document = ParsedDescription(ClipWithCurves(
        R"({"path": "", "property": "position", "keys": [{"time": 0, "value": [1, 2, 3]}, {"time": 1, "value": [3, 2, 3]}, {"time": 2, "value": [3, 6, 3]}]},
           {"path": "Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [2, 1, 1]}]})"));
    std::string error;
    ASSERT_TRUE(AddMuscleClipsFromCurves(document, error)) << error;
    const rapidjson::Value& fields = document["objects"][0]["fields"];
    EXPECT_FALSE(document["objects"][0].HasMember("transformCurves"));
    EXPECT_STREQ(fields["m_Name"].GetString(), "Path");
    EXPECT_FALSE(fields["m_Legacy"].GetBool());
    const rapidjson::Value& muscle = fields["m_MuscleClip"];
    EXPECT_EQ(muscle["m_StopTime"].GetFloat(), 2.0f);
    EXPECT_TRUE(muscle["m_LoopTime"].GetBool());
    const rapidjson::Value& streamed = muscle["m_Clip"]["data"]["m_StreamedClip"];
    EXPECT_EQ(streamed["curveCount"].GetUint(), 6u);
    const rapidjson::Value& words = streamed["data"];
    // Frame 0: all six curves; frame 1: the three position curves; frame 2: all six again.
    const struct
    {
        float time;
        uint32_t keys;
    } frames[] = {{0, 6}, {1, 3}, {2, 6}};
    rapidjson::SizeType at = 0;
    for (const auto& frame : frames)
    {
        ASSERT_LT(at + 1, words.Size());
        EXPECT_EQ(WordFloat(words[at]), frame.time);
        ASSERT_EQ(words[at + 1].GetUint(), frame.keys) << frame.time;
        at += 2 + 5 * frame.keys;
    }
    EXPECT_EQ(at, words.Size());
    // Frame 0's segment of the position's x: from 1 rising 2 a second; of the scale's x (curve 3): 1
    // rising 0.5 a second. Frame 2's of the position's y: held at 6.
    const auto segment = [&](rapidjson::SizeType key) { return std::vector<float> {WordFloat(words[key + 3]), WordFloat(words[key + 4])}; };
    EXPECT_EQ(words[2].GetUint(), 0u);
    EXPECT_EQ(segment(2), (std::vector<float> {2.0f, 1.0f}));
    EXPECT_EQ(words[2 + 5 * 3].GetUint(), 3u);
    EXPECT_EQ(segment(2 + 5 * 3), (std::vector<float> {0.5f, 1.0f}));
    const rapidjson::SizeType thirdFrame = 2 + 5 * 6 + 2 + 5 * 3 + 2;
    EXPECT_EQ(words[thirdFrame + 5].GetUint(), 1u);
    EXPECT_EQ(segment(thirdFrame + 5), (std::vector<float> {0.0f, 6.0f}));
    const rapidjson::Value& bindings = fields["m_ClipBindingConstant"]["genericBindings"];
    ASSERT_EQ(bindings.Size(), 2u);
    EXPECT_EQ(bindings[0]["path"].GetUint(), 0u);
    EXPECT_EQ(bindings[0]["attribute"].GetInt(), 1);
    EXPECT_EQ(bindings[1]["path"].GetUint(), 2685614196u) << "CRC-32 of \"Arm\"";
    EXPECT_EQ(bindings[1]["attribute"].GetInt(), 3);
    EXPECT_EQ(bindings[1]["classID"].GetInt(), 4);
}

TEST(MuscleClipCurves, MalformedCurvesFailNamingTheObject)
{
    const char* const curves[] = {
        R"({"path": "", "property": "colour", "keys": [{"time": 0, "value": [1, 2, 3]}]})",
        R"({"path": "", "property": "position", "keys": [{"time": 0, "value": [1, 2]}]})",
        R"({"path": "", "property": "rotation", "keys": [{"time": 1, "value": [0, 0, 0, 1]}, {"time": 1, "value": [0, 0, 0, 1]}]})",
        R"({"path": "", "property": "scale", "keys": []})",
        R"({"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]})",
    };
    for (const char* curve : curves)
    {
        rapidjson::Document document = ParsedDescription(ClipWithCurves(curve));
        std::string error;
        EXPECT_FALSE(AddMuscleClipsFromCurves(document, error)) << curve;
        EXPECT_EQ(error.rfind("object 0: a transform curve needs", 0), 0u) << error;
    }
    rapidjson::Document empty = ParsedDescription(ClipWithCurves(""));
    std::string error;
    EXPECT_FALSE(AddMuscleClipsFromCurves(empty, error));
    EXPECT_EQ(error, "object 0: \"transformCurves\" needs a \"curves\" array of at least one curve");
}
}
