#pragma once
// Hierarchies with Animation components and legacy clips made from data-builder fields, for the
// legacy animation suites. Frames are driven by calling the update with explicit times.
#include <string>
#include <vector>

#include "AnimationBindingFixtures.h"
#include "Runtime/Animation/Animation.h"

// A component with an animatable float whose write-back post-load (mode 16) journals its tag and
// then enables or disables another behaviour: it acts in the middle of the manager's pass.
class PassProbe : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(PassProbe, Component, 318) // a ClassID no engine class has
    QUORL_DECLARE_TRANSFER()
    explicit PassProbe(MemoryLabel label) : Component(label) {}
    void OnPostLoad(int mode) override;

    float m_Value = 0;
    int tag = 0;
    Behaviour* toggled = nullptr;
    bool enableToggled = false;
};

template<class TransferVisitor>
void PassProbe::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Value, "m_Value");
}

namespace animtest
{
void QueueLegacyAnimationTestClasses();
// A looping legacy clip of one float curve on the root's PassProbe.m_Value.
std::string PassProbeClip(const char* name);

// Fields of a legacy clip with one position curve of path from (0, 0, 0) at 0 to (10, 0, 0) at
// 1 (slopes (10, 0, 0), so the value is linear), under the name and wrap mode.
std::string LinearPositionClip(const char* name, int wrapMode, const char* path = "");
// The same with the events (a JSON array) added.
std::string LinearPositionClipWithEvents(const char* name, int wrapMode, const char* eventsJson);

class LegacyAnimationTest : public BindingTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A clip read from data-builder fields, post-loaded; destroyed after the test.
    AnimationClip& MakeClip(const std::string& fieldsJson);
    // An active game object with the Animation (not playing automatically) of these clips.
    Animation& MakeAnimation(Transform& root, const std::vector<AnimationClip*>& clips);
    // Activates the game object of a node made by MakeNode.
    static void Activate(Transform& node);

private:
    std::vector<Object*> m_Clips;
};
}
