/*
 * Builds small legacy clips from JSON text and the Animation components that play them. The string
 * helpers only produce fields; the fixture's MakeClip turns those into a loaded object, and
 * MakeAnimation attaches such clips to a node. The fixture owns the clips and destroys them after
 * the base teardown.
 */
#include "LegacyAnimationFixtures.h"

#include "AnimationTestSupport.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "TestSupport/StoredObjects.h"

QUORL_IMPLEMENT_OBJECT_CLASS(PassProbe)
QUORL_IMPLEMENT_TRANSFER(PassProbe)

void PassProbe::OnPostLoad(int mode)
{
    // The base class handles all modes; only mode 16 goes into the journal.
    Super::OnPostLoad(mode);
    constexpr int kAnimationWriteLoadMode = 16;
    if (mode != kAnimationWriteLoadMode)
        return;
    // The tag is recorded before the toggle, so the journal keeps this probe's place ahead of
    // anything the toggle sets off.
    animtest::DeliveryJournal().push_back(tag);
    if (toggled != nullptr)
        toggled->SetEnabled(enableToggled);
}

namespace animtest
{
// Only queues the class, so it has to run before ClassRegistry::InitializeAllClasses.
void QueueLegacyAnimationTestClasses()
{
    QueueClassRegistrationOf<PassProbe>();
}

std::string PassProbeClip(const char* name)
{
    return std::string(R"({"m_Name": ")") + name + R"(", "m_Legacy": true, "m_WrapMode": 2,
        "m_FloatCurves": [{"path": "", "attribute": "m_Value", "classID": 318,
                           "curve": {"m_Curve": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}]})";
}

std::string LinearPositionClipWithEvents(const char* name, int wrapMode, const char* eventsJson)
{
    // Both slopes equal the rise of 10 per second, so the curve is a straight line: x is 2.5 at
    // time 0.25. The events text must be a complete JSON array.
    return std::string(R"({"m_Name": ")") + name + R"(", "m_Legacy": true, "m_WrapMode": )" + std::to_string(wrapMode) +
           R"(, "m_PositionCurves": [{"path": "", "curve": {"m_Curve": [
                {"time": 0, "value": {"x": 0, "y": 0, "z": 0}, "inSlope": {"x": 10, "y": 0, "z": 0}, "outSlope": {"x": 10, "y": 0, "z": 0}},
                {"time": 1, "value": {"x": 10, "y": 0, "z": 0}, "inSlope": {"x": 10, "y": 0, "z": 0}, "outSlope": {"x": 10, "y": 0, "z": 0}}]}}],
              "m_Events": )" + eventsJson + "}";
}

std::string LinearPositionClip(const char* name, int wrapMode, const char* path)
{
    std::string fields = LinearPositionClipWithEvents(name, wrapMode, "[]");
    const std::string emptyPath = R"("path": "")";
    // The first empty path is the position curve's, the only one in these fields.
    fields.replace(fields.find(emptyPath), emptyPath.size(), std::string(R"("path": ")") + path + "\"");
    return fields;
}

void LegacyAnimationTest::SetUp()
{
    ClearLog();
    DeliveryJournal().clear();
}

void LegacyAnimationTest::TearDown()
{
    // The clips outlive whatever the base teardown takes down.
    BindingTest::TearDown();
    for (Object* clip : m_Clips)
        Object::DestroyAndFree(clip);
    m_Clips.clear();
}

AnimationClip& LegacyAnimationTest::MakeClip(const std::string& fieldsJson)
{
    const StoredObject stored = DescribeStored("AnimationClip", fieldsJson);
    // The clip is recorded before it is read, so a failed read still gets cleaned up.
    m_Clips.push_back(Object::Produce(AnimationClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    auto& clip = *static_cast<AnimationClip*>(m_Clips.back());
    EXPECT_TRUE(ReadStored(clip, stored));
    clip.OnPostLoad(0);
    return clip;
}

Animation& LegacyAnimationTest::MakeAnimation(Transform& root, const std::vector<AnimationClip*>& clips)
{
    auto& animation = Attach<Animation>(root);
    // Automatic play is turned off before activation, so nothing runs until a test starts it. The
    // first clip becomes the default one; an empty list leaves that unset.
    animation.SetPlayAutomatically(false);
    for (AnimationClip* clip : clips)
        animation.GetAnimations().push_back(PPtr<AnimationClip>(clip->GetInstanceID()));
    if (!clips.empty())
        animation.SetClip(clips.front());
    Activate(root);
    return animation;
}

void LegacyAnimationTest::Activate(Transform& node)
{
    node.GetGameObject().Activate();
}
}
