/*
 * Loads a small controller written as JSON, first whole and then with one value broken at a time,
 * and checks that a broken one gives neither constant nor bindings and logs a single error. The
 * JSON is a template whose upper-case words are placeholders; SmallController fills them from a
 * table of valid values, except for the one the test case replaces. The error log is shared
 * between loads, so the loop empties it before each case.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"

using controllertest::ControllerTest;

namespace
{
// A small consistent controller; each placeholder is replaced by a broken variant below.
const char* const kSmallController = R"({"m_Name": "Broken", "m_Controller": {
    "m_LayerArray": [{"data": {"m_StateMachineIndex": LAYER_MACHINE, "m_StateMachineMotionSetIndex": LAYER_SET, "m_DefaultWeight": 1}}],
    "m_StateMachineArray": [{"data": {
        "m_StateConstantArray": [
            {"data": {"m_TransitionConstantArray": [{"data": {"m_DestinationState": DESTINATION}}],
                      "m_BlendTreeConstantIndexArray": TREE_INDICES,
                      "m_BlendTreeConstantArray": [{"data": {"m_NodeArray": [
                          {"data": {"m_BlendType": BLEND_TYPE, "m_ChildIndices": CHILDREN, "m_Blend1dData": {"data": {"m_ChildThresholdArray": THRESHOLDS}}}},
                          {"data": {"m_ClipID": CLIP}}, {"data": {"m_ClipID": 1}}]}}]}},
            {"data": {"m_BlendTreeConstantIndexArray": [-1]}}],
        "m_SelectorStateConstantArray": [{"data": {"m_TransitionConstantArray": [{"data": {"m_Destination": SELECTOR_DESTINATION}}], "m_IsEntry": true}}],
        "m_DefaultState": DEFAULT_STATE, "m_MotionSetCount": 1}}],
    "m_Values": {"data": {"m_ValueArray": [{"m_ID": "#Speed", "m_Type": 1, "m_Index": 0}, {"m_ID": "#Turn", "m_Type": 1, "m_Index": PARAMETER_INDEX}]}},
    "m_DefaultValues": {"data": {"m_FloatValues": FLOAT_DEFAULTS}}},
  "m_AnimationClips": [{"m_FileID": 0, "m_PathID": 0}, {"m_FileID": 0, "m_PathID": 0}]})";

struct Placeholder
{
    const char* name;
    const char* valid;
};
// The order matters for DESTINATION, which is also the tail of SELECTOR_DESTINATION. The search
// takes the first match, and the state transition stands earlier in the template than the selector
// transition, so the shorter name is filled correctly and the longer one is still whole when its
// turn comes.
const Placeholder kPlaceholders[] = {
    {"LAYER_MACHINE", "0"}, {"LAYER_SET", "0"}, {"DESTINATION", "1"}, {"TREE_INDICES", "[0]"}, {"BLEND_TYPE", "0"},
    {"CHILDREN", "[1, 2]"}, {"THRESHOLDS", "[0, 1]"}, {"CLIP", "0"}, {"SELECTOR_DESTINATION", "30000"}, {"DEFAULT_STATE", "1"},
    {"PARAMETER_INDEX", "1"}, {"FLOAT_DEFAULTS", "[0, 0]"},
};

// With the default arguments no placeholder name equals the empty string, so each one gets its
// valid value.
std::string SmallController(const char* broken = "", const char* value = "")
{
    std::string json = kSmallController;
    for (const Placeholder& placeholder : kPlaceholders)
    {
        // Only the first match is replaced, so a name may stand once in the template. A name
        // missing from it gives npos, and replace then throws std::out_of_range.
        const size_t at = json.find(placeholder.name);
        json.replace(at, std::strlen(placeholder.name), std::strcmp(placeholder.name, broken) == 0 ? value : placeholder.valid);
    }
    return json;
}

TEST_F(ControllerTest, ConsistentSmallControllerLoads)
{
    AnimatorController& controller = LoadController(SmallController());
    EXPECT_NE(controller.GetControllerConstant(true), nullptr);
    EXPECT_NE(controller.GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(controllertest::Logged().empty());
}

TEST_F(ControllerTest, BrokenControllersAreRefusedWithOneError)
{
    // The template has one state machine with one motion set, two states, three tree nodes and two
    // clips, so the first index past each end is refused: machine 1, set 1, state 2, node 3, clip
    // 2. Tree index -1 is valid (the second state uses it) but -2 is not, and clip 4294967294 is
    // one below the value that means no clip. Children [0, 1] name the root as its own child.
    struct Case
    {
        const char* placeholder;
        const char* value;
        const char* fault;
    } const cases[] = {
        {"LAYER_MACHINE", "1", "a layer plays no state machine"},
        {"LAYER_SET", "1", "a motion set its state machine does not have"},
        {"DESTINATION", "2", "a transition leads to no state"},
        {"SELECTOR_DESTINATION", "30001", "a selector transition leads to no state"},
        {"SELECTOR_DESTINATION", "7", "a selector transition leads to no state"},
        {"DEFAULT_STATE", "2", "the default state"},
        {"TREE_INDICES", "[1]", "blend tree index names no blend tree"},
        {"TREE_INDICES", "[-2]", "blend tree index names no blend tree"},
        {"TREE_INDICES", "[]", "no blend tree entry for a motion set"},
        {"CHILDREN", "[1, 3]", "child index is outside its tree"},
        {"CHILDREN", "[0, 1]", "not after its parent"},
        {"CLIP", "2", "a clip outside the clip list"},
        {"CLIP", "4294967294", "a clip outside the clip list"},
        {"THRESHOLDS", "[0]", "fewer thresholds than children"},
        {"BLEND_TYPE", "5", "unknown blend type"},
        {"BLEND_TYPE", "4", "fewer parameters than children"},
        {"BLEND_TYPE", "2", "fewer positions than children"},
        {"PARAMETER_INDEX", "0", "the parameters do not fit"},
        {"FLOAT_DEFAULTS", "[0]", "the parameters do not fit"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.placeholder) + " = " + test.value);
        controllertest::Logged().clear();
        AnimatorController& controller = LoadController(SmallController(test.placeholder, test.value));
        EXPECT_EQ(controller.GetControllerConstant(true), nullptr);
        EXPECT_EQ(controller.GetAnimationSetBindings(), nullptr);
        // The single error covers the load and both getters above, so asking again must not log
        // again. The assertion also guards the indexing of the log below.
        ASSERT_EQ(controllertest::Logged().size(), 1u);
        EXPECT_NE(controllertest::Logged()[0].find("AnimatorController 'Broken' cannot be played"), std::string::npos);
        EXPECT_NE(controllertest::Logged()[0].find(test.fault), std::string::npos) << controllertest::Logged()[0];
    }
}
}
