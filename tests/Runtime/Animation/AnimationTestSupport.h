#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/Services/DependentList.h"

// A user of motions: links its own dependent list into a clip and records the motion messages it
// hears, with the order of every probe's deliveries in one shared journal.
class MotionUserProbe : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(MotionUserProbe, Component, 324) // a ClassID no engine class has

public:
    explicit MotionUserProbe(MemoryLabel label) : Component(label), dependents(this) {}
    static void RegisterHandlers();

    DependentList dependents;
    std::vector<std::string> received;
    int tag = 0;
    // Unlinks from everything while handling a message.
    bool leaveWhenTold = false;
};

namespace animtest
{
// The fields of a clip with every curve kind, events, bindings and a dense muscle clip, as the
// data builder takes them.
const char* FullClipFields();

// Probe tags in delivery order.
std::vector<int>& DeliveryJournal();
// Messages logged since the last ClearLog.
std::vector<std::string>& Logged();
void ClearLog();
int CountLoggedContaining(const std::string& part);

// Tests of clips: the log and journal cleared before each test, every object the test made
// destroyed after it.
class AnimationTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    AnimationClip& MakeClip();
    MotionUserProbe& MakeProbe(int tag);
    // Runs the clip's cleanup and frees it now (before the test ends).
    void Destroy(AnimationClip& clip);

private:
    std::vector<Object*> m_Objects;
};
}
