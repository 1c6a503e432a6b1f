/*
 * Prepares the runtime once per test program and supplies the helpers that clip tests share. The
 * global environment registers the engine and test classes, builds the message table and hooks the
 * log. From then on motion messages reach RecordMotionMessage, and logged text reaches
 * CollectAnimationTestLog. Both write to lists that last for the whole program, so the fixture's
 * SetUp empties them before a test. Objects made through the fixture belong to it and are
 * destroyed in TearDown.
 */
#include "AnimationTestSupport.h"

#include "AnimationBindingFixtures.h"
#include "LegacyAnimationFixtures.h"

#include <algorithm>

#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/RegisterShaderClasses.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/RegisterObjectClasses.h"

QUORL_IMPLEMENT_OBJECT_CLASS(MotionUserProbe)

namespace
{
// The static cast holds because RegisterHandlers binds this function to the probe's own class ID.
// The delivery is recorded before the probe unlinks, so a probe that leaves still shows up in the
// journal for that message.
void RecordMotionMessage(Object* receiver, int messageIndex, MessageData*)
{
    auto& probe = *static_cast<MotionUserProbe*>(receiver);
    probe.received.push_back(GetMessageDispatchTable()->GetMessageName(messageIndex));
    animtest::DeliveryJournal().push_back(probe.tag);
    if (probe.leaveWhenTold)
        probe.dependents.UnlinkAll();
}

// Only the text is kept, so tests can't tell messages apart by their log type.
void CollectAnimationTestLog(const char* message, const char*, LogType, bool)
{
    animtest::Logged().push_back(message);
}

class AnimationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The runtime's init pass: the binding cache, and the built-in resources that material
        // instances fall back to.
        RunInitCallbacks();
        // A table that already exists by now is kept instead of being created a second time.
        if (!FastPropertyNameTable::Exists())
            FastPropertyNameTable::Create();
        RegisterObjectClasses();
        RegisterAnimationClasses();
        RegisterAnimatorClasses();
        RegisterLegacyAnimationClasses();
        RegisterShaderClasses();
        RegisterMeshComponentClasses();
        // Test classes have to be queued before InitializeAllClasses, along with the engine's
        // classes, or they could not be produced by class ID later.
        QueueClassRegistrationOf<MotionUserProbe>();
        animtest::QueueBindingTestClasses();
        animtest::QueueLegacyAnimationTestClasses();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        // RegisterHandlers dereferences the dispatch table, so the table must have been created.
        // It also runs before the build step, so that the built table includes the probe's
        // handlers.
        MotionUserProbe::RegisterHandlers();
        BuildMessageDispatchTable();
        GlobalCallbacks::Get().logMessage.Register(&CollectAnimationTestLog);
    }
};

// Initializing this constant adds the environment before main runs the tests. GoogleTest owns the
// object and deletes it, so nothing here frees it.
const auto* const s_AnimationEnvironment = ::testing::AddGlobalTestEnvironment(new AnimationEnvironment);
}

void MotionUserProbe::RegisterHandlers()
{
    MessageDispatchTable& table = *GetMessageDispatchTable();
    table.RegisterHandler(kClassID, kOnDidModifyMotion, &RecordMotionMessage, 0);
    table.RegisterHandler(kClassID, kOnDidDeleteMotion, &RecordMotionMessage, 0);
}

namespace animtest
{
const char* FullClipFields()
{
    // The numbers depend on one another: the dense clip has 3 frames of 2 curves, hence 6 samples.
    // The second event gives only a time and a function name, which covers events with absent
    // fields.
    return R"({
        "m_Name": "Wave", "m_Legacy": false, "m_SampleRate": 30, "m_WrapMode": 2,
        "m_RotationCurves": [{"path": "Arm", "curve": {"m_Curve": [
            {"time": 0, "value": {"x": 0, "y": 0, "z": 0, "w": 1}},
            {"time": 1.5, "value": {"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068}, "inSlope": {"x": 0, "y": 0.5, "z": 0, "w": -0.5}}],
            "m_PreInfinity": 2, "m_PostInfinity": 2, "m_RotationOrder": 4}}],
        "m_EulerCurves": [{"path": "Arm/Hand", "curve": {"m_Curve": [{"time": 0.25, "value": {"x": 10, "y": 20, "z": 30}}]}}],
        "m_PositionCurves": [{"path": "", "curve": {"m_Curve": [{"time": 0, "value": {"x": 1, "y": 2, "z": 3}}, {"time": 2, "value": {"x": 4, "y": 5, "z": 6}}]}}],
        "m_ScaleCurves": [{"path": "Arm", "curve": {"m_Curve": [{"time": 0.5, "value": {"x": 1, "y": 1, "z": 1}}]}}],
        "m_FloatCurves": [{"path": "", "attribute": "Spine Front-Back", "classID": 95, "curve": {"m_Curve": [{"time": 0, "value": 0.5, "inSlope": 1, "outSlope": 2}]}}],
        "m_PPtrCurves": [{"path": "Body", "attribute": "m_Sprite", "classID": 212, "curve": [{"time": 0, "value": {"m_FileID": 0, "m_PathID": 0}}]}],
        "m_Bounds": {"m_Center": {"x": 0, "y": 1, "z": 0}, "m_Extent": {"x": 2, "y": 2, "z": 2}},
        "m_MuscleClipSize": 8192,
        "m_MuscleClip": {"m_StartTime": 0, "m_StopTime": 2, "m_LoopTime": true, "m_AverageSpeed": {"x": 3, "y": 0, "z": 4},
                         "m_AverageAngularSpeed": 2,
                         "m_Clip": {"data": {
                             "m_DenseClip": {"m_FrameCount": 3, "m_CurveCount": 2, "m_SampleRate": 30, "m_BeginTime": 0, "m_SampleArray": [0, 1, 2, 3, 4, 5]},
                             "m_ConstantClip": {"data": [7.5]},
                             "m_Binding": {"data": {"m_ValueArray": [{"m_ID": 11, "m_TypeID": 22, "m_Type": 1, "m_Index": 0}]}}}},
                         "m_ValueArrayDelta": [{"m_Start": 0, "m_Stop": 1}]},
        "m_ClipBindingConstant": {"genericBindings": [{"path": 0, "attribute": 42, "classID": 95}], "pptrCurveMapping": []},
        "m_Events": [{"time": 0.5, "functionName": "Step", "data": "left", "floatParameter": 1.5, "intParameter": 3},
                     {"time": 1.75, "functionName": "Land"}]
    })";
}

std::vector<int>& DeliveryJournal()
{
    // A static inside the function is built on first use, so it is ready even for code that runs
    // during static initialization.
    static std::vector<int> journal;
    return journal;
}

std::vector<std::string>& Logged()
{
    static std::vector<std::string> logged;
    return logged;
}

void ClearLog() { Logged().clear(); }

// Counts messages, not occurrences: a message that contains the part twice adds one.
int CountLoggedContaining(const std::string& part)
{
    return int(std::count_if(Logged().begin(), Logged().end(), [&](const std::string& text) { return text.find(part) != std::string::npos; }));
}

void AnimationTest::SetUp()
{
    ClearLog();
    DeliveryJournal().clear();
}

void AnimationTest::TearDown()
{
    // Newest first, so a probe made after a clip is gone before the clip it may be linked to.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        Object::DestroyAndFree(*it);
    m_Objects.clear();
}

AnimationClip& AnimationTest::MakeClip()
{
    // The object is recorded at once, so it is freed even when the test fails later. The list
    // holds pointers, so references handed out earlier stay valid as it grows.
    m_Objects.push_back(Object::Produce(AnimationClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    return *static_cast<AnimationClip*>(m_Objects.back());
}

MotionUserProbe& AnimationTest::MakeProbe(int tag)
{
    m_Objects.push_back(Object::Produce(MotionUserProbe::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    auto& probe = *static_cast<MotionUserProbe*>(m_Objects.back());
    probe.tag = tag;
    return probe;
}

// The clip must come from this fixture's MakeClip and not have been destroyed yet, because the
// search result is erased without a check for the end. Taking it off the list keeps TearDown from
// freeing it again.
void AnimationTest::Destroy(AnimationClip& clip)
{
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), &clip));
    Object::DestroyAndFree(&clip);
}
}
