#pragma once
// What the controller tests share: the classes registered once per program, the log collected,
// controllers described in JSON as the data builder takes them (with "#Name" standing for the
// CRC-32 of Name), and the objects a test made destroyed after it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animator/AnimatorController.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/Services/DependentList.h"
#include "TestSupport/StoredObjects.h"

// A user of controllers (an animator's stand-in): records the controller messages it hears.
class ControllerUserProbe : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(ControllerUserProbe, Component, 325) // a ClassID no engine class has

public:
    explicit ControllerUserProbe(MemoryLabel label) : Component(label), dependents(this) {}
    static void RegisterHandlers();

    DependentList dependents;
    std::vector<std::string> received;
    // Run on "OnAnimatorIK" with the layer, as a script sets its goals there.
    std::function<void(int)> onAnimatorIK;
    // Whether the controller still listed this probe when the message arrived.
    std::vector<bool> linkedWhenTold;
};

namespace controllertest
{
// "#Name" (with the quotes) becomes the CRC-32 of Name as a JSON number.
std::string WithNameHashes(const std::string& json);

// The fields of a controller with an additive masked layer, a synced layer, three states with
// transitions and conditions, an any-state transition, entry and exit selectors and blend trees of
// types 0, 1 and 4, over clipCount clip references (null ones unless given).
std::string LayoutControllerFields(const std::string& clipsJson = "[{\"m_FileID\": 0, \"m_PathID\": 0}, {\"m_FileID\": 0, \"m_PathID\": 0}]");

// A non-legacy clip with a muscle clip: the generic bindings (JSON array), the number of streamed
// and dense curves before the constant ones, and the constant curves' values (JSON array).
std::string MuscleClipFields(const std::string& bindingsJson, int denseCurves, const std::string& constantsJson = "[]",
                             int streamedCurves = 0);
// A JSON generic binding.
std::string Binding(uint32_t path, uint32_t attribute, int classID, int customType = 0, int isPPtrCurve = 0);
// A clip reference list naming the objects by InstanceID.
std::string ClipReferences(const std::vector<const Object*>& clips);

std::vector<std::string>& Logged();
int CountLoggedContaining(const std::string& part);

class ControllerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    AnimatorController& MakeController();
    AnimationClip& MakeClip();
    ControllerUserProbe& MakeProbe();
    // Reads the described fields through the stored layout (as loading a file does) and runs
    // the post-load step.
    AnimatorController& LoadController(const std::string& fieldsJson, bool bigEndian = false);
    AnimationClip& LoadClip(const std::string& fieldsJson);
    // Runs the object's clean-up and frees it now.
    void Destroy(Object& object);

private:
    std::vector<Object*> m_Objects;
};
}
