/*
 * Supplies one controller as JSON text that brings many layout variants together.
 * LayoutControllerFields joins the outer fields, two state machine literals and the caller's clip
 * list into a single object. Names are still "#Name" marks at this point, so the text has to pass
 * through WithNameHashes, as LoadController arranges, before it holds the numeric IDs. The parts
 * refer to each other by array position, so moving a state, a state machine, a clip or a default
 * value silently changes what the other entries point at.
 */
#include "ControllerTestSupport.h"

namespace controllertest
{
namespace
{
// Base layer state machine: Idle (1D tree), Run (2D simple directional tree), Jump (direct tree),
// two motion sets (the second for the synced layer), an any-state transition and two selectors.
const char* const kBaseStateMachine = R"({"data": {
    "m_StateConstantArray": [
        {"data": {
            "m_TransitionConstantArray": [{"data": {
                "m_ConditionConstantArray": [{"data": {"m_ConditionMode": 3, "m_EventID": "#Speed", "m_EventThreshold": 0.1}}],
                "m_DestinationState": 1, "m_FullPathID": "#Idle -> Run", "m_ID": 11, "m_UserID": 0,
                "m_TransitionDuration": 0.25, "m_TransitionOffset": 0, "m_ExitTime": 0.75, "m_HasExitTime": true,
                "m_HasFixedDuration": false, "m_InterruptionSource": 0, "m_OrderedInterruption": true, "m_CanTransitionToSelf": false}}],
            "m_BlendTreeConstantIndexArray": [0, 0],
            "m_BlendTreeConstantArray": [{"data": {"m_NodeArray": [
                {"data": {"m_BlendType": 0, "m_BlendEventID": "#Speed", "m_ChildIndices": [1, 2],
                          "m_Blend1dData": {"data": {"m_ChildThresholdArray": [0, 1]}}}},
                {"data": {"m_ClipID": 0, "m_Duration": 1, "m_CycleOffset": 0}},
                {"data": {"m_ClipID": 1, "m_Duration": 2, "m_Mirror": true}}]}}],
            "m_NameID": "#Idle", "m_PathID": "#Base Layer.Idle", "m_FullPathID": "#Base Layer.Idle", "m_TagID": 0,
            "m_Speed": 1, "m_CycleOffset": 0, "m_IKOnFeet": false, "m_WriteDefaultValues": true, "m_Loop": true, "m_Mirror": false}},
        {"data": {
            "m_TransitionConstantArray": [{"data": {
                "m_ConditionConstantArray": [{"data": {"m_ConditionMode": 1, "m_EventID": "#Jump"}}],
                "m_DestinationState": 2, "m_ID": 12, "m_ExitTime": 0.9, "m_InterruptionSource": 3, "m_OrderedInterruption": true}}],
            "m_BlendTreeConstantIndexArray": [0, -1],
            "m_BlendTreeConstantArray": [{"data": {"m_NodeArray": [
                {"data": {"m_BlendType": 1, "m_BlendEventID": "#Speed", "m_BlendEventYID": "#Mode", "m_ChildIndices": [1, 2],
                          "m_Blend2dData": {"data": {"m_ChildPositionArray": [{"x": 0, "y": 1}, {"x": 1, "y": 0}]}}}},
                {"data": {"m_ClipID": 0, "m_Duration": 1}},
                {"data": {"m_ClipID": 1, "m_Duration": 1}}]}}],
            "m_NameID": "#Run", "m_PathID": "#Base Layer.Run", "m_FullPathID": "#Base Layer.Run",
            "m_Speed": -0.5, "m_SpeedParamID": "#Speed", "m_Loop": true}},
        {"data": {
            "m_TransitionConstantArray": [{"data": {"m_DestinationState": 30001, "m_ID": 13, "m_HasExitTime": true, "m_ExitTime": 1}}],
            "m_BlendTreeConstantIndexArray": [0, 0],
            "m_BlendTreeConstantArray": [{"data": {"m_NodeArray": [
                {"data": {"m_BlendType": 4, "m_ChildIndices": [1, 2],
                          "m_BlendDirectData": {"data": {"m_ChildBlendEventIDArray": ["#Speed", "#Speed"], "m_NormalizedBlendValues": true}}}},
                {"data": {"m_ClipID": 1, "m_Duration": 1}},
                {"data": {"m_ClipID": 0, "m_Duration": 1}}]}}],
            "m_NameID": "#Jump", "m_PathID": "#Base Layer.Jump", "m_FullPathID": "#Base Layer.Jump", "m_CycleOffset": 0.5}}],
    "m_AnyStateTransitionConstantArray": [{"data": {
        "m_ConditionConstantArray": [{"data": {"m_ConditionMode": 2, "m_EventID": "#Grounded"}},
                                     {"data": {"m_ConditionMode": 6, "m_EventID": "#Mode", "m_EventThreshold": 2}}],
        "m_DestinationState": 0, "m_ID": 14, "m_TransitionDuration": 0.1, "m_CanTransitionToSelf": true}}],
    "m_SelectorStateConstantArray": [
        {"data": {"m_TransitionConstantArray": [{"data": {"m_Destination": 0,
                     "m_ConditionConstantArray": [{"data": {"m_ConditionMode": 1, "m_EventID": "#Grounded"}}]}},
                                                {"data": {"m_Destination": 2}}],
                  "m_FullPathID": "#Base Layer", "m_IsEntry": true}},
        {"data": {"m_TransitionConstantArray": [{"data": {"m_Destination": 30000}}], "m_FullPathID": "#Base Layer", "m_IsEntry": false}}],
    "m_DefaultState": 0, "m_MotionSetCount": 2}})";

// The additive layer's state machine: one state without a blend tree.
const char* const kWaveStateMachine = R"({"data": {
    "m_StateConstantArray": [{"data": {"m_BlendTreeConstantIndexArray": [-1], "m_NameID": "#Wave", "m_PathID": "#Wave Layer.Wave"}}],
    "m_DefaultState": 0, "m_MotionSetCount": 1}})";
}

// The clip list is pasted in unchanged and must be a complete JSON array; the blend trees use clip
// IDs 0 and 1, so it takes two entries to cover both. Layers 0 and 2 share state machine 0 and
// differ in their motion set, which picks the position in each state's
// m_BlendTreeConstantIndexArray. Layer 2 uses set 1: Idle has [0, 0] and gives tree 0, Run has [0,
// -1] and gives no tree, Jump has [0, 0] and gives tree 0. Each such array therefore needs as many
// entries as m_MotionSetCount says, two here and one in the Wave machine.
std::string LayoutControllerFields(const std::string& clipsJson)
{
    // The std::string around the first literal is needed because two character pointers cannot be
    // added; from there each + appends in order. Each m_Index counts within the default list of
    // its own kind: Speed takes float 0, which is 0.5, Grounded bool 0, which is true, Jump bool
    // 1, which is false, and Mode int 0, which is 2. A new parameter thus needs an entry in both
    // places. "#Idle" stands twice in m_TOS on purpose, so that one key arrives with two different
    // strings. The behaviour range starts at 0 with count 2 and so covers both stored indices.
    return std::string(R"({"m_Name": "Layout", "m_ControllerSize": 8192, "m_Controller": {
        "m_LayerArray": [
            {"data": {"m_StateMachineIndex": 0, "m_StateMachineMotionSetIndex": 0,
                      "m_BodyMask": {"word0": 4294967295, "word1": 7, "word2": 0}, "m_SkeletonMask": {"data": {"m_Data": []}},
                      "m_Binding": "#Base Layer", "(int&)m_LayerBlendingMode": 0, "m_DefaultWeight": 1, "m_IKPass": true}},
            {"data": {"m_StateMachineIndex": 1, "m_StateMachineMotionSetIndex": 0,
                      "m_SkeletonMask": {"data": {"m_Data": [{"m_PathHash": "#Hips", "m_Weight": 1}, {"m_PathHash": "#Hips/Spine", "m_Weight": 0}]}},
                      "m_Binding": "#Wave Layer", "(int&)m_LayerBlendingMode": 1, "m_DefaultWeight": 0.5, "m_IKPass": false}},
            {"data": {"m_StateMachineIndex": 0, "m_StateMachineMotionSetIndex": 1, "m_Binding": "#Synced",
                      "m_DefaultWeight": 0.25, "m_SyncedLayerAffectsTiming": true}}],
        "m_StateMachineArray": [)") +
           kBaseStateMachine + ", " + kWaveStateMachine + R"(],
        "m_Values": {"data": {"m_ValueArray": [
            {"m_ID": "#Speed", "m_TypeID": 0, "m_Type": 1, "m_Index": 0},
            {"m_ID": "#Grounded", "m_TypeID": 0, "m_Type": 4, "m_Index": 0},
            {"m_ID": "#Jump", "m_TypeID": 0, "m_Type": 9, "m_Index": 1},
            {"m_ID": "#Mode", "m_TypeID": 0, "m_Type": 3, "m_Index": 0}]}},
        "m_DefaultValues": {"data": {"m_BoolValues": [true, false], "m_IntValues": [2], "m_FloatValues": [0.5]}}},
    "m_TOS": [{"first": "#Idle", "second": "Idle"}, {"first": "#Run", "second": "Run"}, {"first": "#Idle", "second": "Duplicate"}],
    "m_AnimationClips": )" + clipsJson + R"(,
    "m_StateMachineBehaviourVectorDescription": {
        "m_StateMachineBehaviourRanges": [{"first": {"m_StateID": 5, "m_LayerIndex": 0}, "second": {"m_StartIndex": 0, "m_Count": 2}}],
        "m_StateMachineBehaviourIndices": [0, 1]},
    "m_StateMachineBehaviours": [],
    "m_MultiThreadedStateMachine": false})";
}
}
