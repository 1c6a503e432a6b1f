/*
 * Sets up what the controller tests run on. A global environment registers and initialises the
 * object classes before the first test and routes log messages into one shared list, while a probe
 * component records the messages it receives. The fixture makes objects through one template that
 * notes each of them in m_Objects, so that TearDown frees whatever a test has left. A described
 * controller goes from JSON through name hashing, a stored layout and OnPostLoad before a test
 * sees it; a clip skips the hashing and the post-load step.
 */
#include "ControllerTestSupport.h"

#include <algorithm>

#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Objects/Behaviour/RegisterBehaviourClasses.h"
#include "Runtime/Core/Hash/NameHash.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Shaders/RegisterShaderClasses.h"
#include "TestSupport/TestRenderer.h"

QUORL_IMPLEMENT_OBJECT_CLASS(ControllerUserProbe)

namespace
{
// Adds one entry to both vectors, so received[i] and linkedWhenTold[i] belong together. The
// OnAnimatorIK handler adds to received only, and the indices drift apart once such a message
// arrives.
void RecordControllerMessage(Object* receiver, int messageIndex, MessageData*)
{
    auto& probe = *static_cast<ControllerUserProbe*>(receiver);
    probe.received.push_back(GetMessageDispatchTable()->GetMessageName(messageIndex));
    probe.linkedWhenTold.push_back(probe.dependents.GetCount() != 0);
}

void CollectControllerTestLog(const char* message, const char*, LogType, bool)
{
    controllertest::Logged().push_back(message);
}

class ControllerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RunInitCallbacks();
        RegisterObjectClasses();
        RegisterMonoClasses();
        RegisterAnimationClasses();
        RegisterAnimatorClasses();
        RegisterBehaviourClasses();
        // Renderers cull animators.
        RegisterShaderClasses();
        RegisterMeshClasses();
        RegisterMeshComponentClasses();
        QueueClassRegistrationOf<TestRenderer>();
        QueueClassRegistrationOf<DirectorPlayer>();
        ClassRegistry::QueueClassRegistration(Animator::kClassID, &Animator::InitClassRecord, &Animator::InitializeClass, nullptr, nullptr);
        QueueClassRegistrationOf<ControllerUserProbe>();
        ClassRegistry::InitializeAllClasses();
        // RegisterHandlers fetches the table, so the table has to exist by then, and it is built
        // only after the probe's handlers are in it.
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        ControllerUserProbe::RegisterHandlers();
        BuildMessageDispatchTable();
        GlobalCallbacks::Get().logMessage.Register(&CollectControllerTestLog);
    }
};

// Initialising this constant adds the environment before main runs the tests. GoogleTest owns the
// object from then on and deletes it, so nothing here may.
const auto* const s_ControllerEnvironment = ::testing::AddGlobalTestEnvironment(new ControllerEnvironment);
}

void ControllerUserProbe::RegisterHandlers()
{
    GetMessageDispatchTable()->RegisterHandler(kClassID, kOnDidModifyAnimatorController, &RecordControllerMessage, 0);
    // A script of an animated character asking for its IK passes.
    GetMessageDispatchTable()->RegisterHandler(kClassID, kOnAnimatorIK, [](Object* receiver, int, MessageData* data) {
        auto& probe = *static_cast<ControllerUserProbe*>(receiver);
        // A message without data is recorded as layer -1, which keeps it apart from a real layer
        // 0.
        const int layer = data != nullptr ? int(data->scalar) : -1;
        probe.received.push_back("OnAnimatorIK " + std::to_string(layer));
        // Calling an empty std::function would throw, so a probe without a callback only records.
        if (probe.onAnimatorIK)
            probe.onAnimatorIK(layer);
    }, kMessageParameterInt);
}

namespace controllertest
{
std::string WithNameHashes(const std::string& json)
{
    // A plain search rather than std::regex: the regex templates alone cost this file's unity
    // batch about 6 s of compile time at -O1.
    std::string result;
    size_t last = 0;
    for (size_t open = json.find("\"#"); open != std::string::npos; open = json.find("\"#", last))
    {
        // The name starts two characters after open, past the quote and the mark. For "#Run"
        // opening at 10, close is 15, the name has 15 - 10 - 2 = 3 characters and copying resumes
        // at 16, so the quotes vanish and a bare number remains.
        const size_t close = json.find('"', open + 2);
        // Without a closing quote the search ends, and since last has not moved, the tail is
        // copied unchanged.
        if (close == std::string::npos)
            break;
        result.append(json, last, open - last);
        result += std::to_string(kinemo::NameHash(json.substr(open + 2, close - open - 2)));
        last = close + 1;
    }
    result.append(json, last, std::string::npos);
    return result;
}

// Both JSON arguments are pasted in as they are and must be complete arrays. The streamed and
// dense curves are given as counts only, without samples.
std::string MuscleClipFields(const std::string& bindingsJson, int denseCurves, const std::string& constantsJson, int streamedCurves)
{
    return R"({"m_Name": "Clip", "m_Legacy": false, "m_MuscleClipSize": 2048, "m_MuscleClip": {"m_StopTime": 1, "m_Clip": {"data": {
               "m_StreamedClip": {"curveCount": )" + std::to_string(streamedCurves) + R"(},
               "m_DenseClip": {"m_CurveCount": )" + std::to_string(denseCurves) + R"(},
               "m_ConstantClip": {"data": )" + constantsJson + R"(}}}},
           "m_ClipBindingConstant": {"genericBindings": )" + bindingsJson + "}}";
}

std::string Binding(uint32_t path, uint32_t attribute, int classID, int customType, int isPPtrCurve)
{
    return "{\"path\": " + std::to_string(path) + ", \"attribute\": " + std::to_string(attribute) + ", \"classID\": " +
           std::to_string(classID) + ", \"customType\": " + std::to_string(customType) + ", \"isPPtrCurve\": " +
           std::to_string(isPPtrCurve) + "}";
}

std::string ClipReferences(const std::vector<const Object*>& clips)
{
    // The size exceeds 1 once an entry follows the bracket, which puts a comma before every entry
    // but the first. No clips give [], and a null clip becomes file ID 0.
    std::string json = "[";
    for (const Object* clip : clips)
        json += std::string(json.size() > 1 ? ", " : "") + "{\"m_FileID\": " + std::to_string(clip == nullptr ? 0 : clip->GetInstanceID()) +
                ", \"m_PathID\": 0}";
    return json + "]";
}

std::vector<std::string>& Logged()
{
    static std::vector<std::string> logged;
    return logged;
}

// Counts lines, not occurrences: a line holding the text twice counts once, and an empty text
// matches every line.
int CountLoggedContaining(const std::string& part)
{
    return int(std::count_if(Logged().begin(), Logged().end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

void ControllerTest::SetUp()
{
    Logged().clear();
}

void ControllerTest::TearDown()
{
    // Newest first, so an object goes before the older ones it may refer to.
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        Object::DestroyAndFree(*it);
    m_Objects.clear();
}

template<class T>
T& MakeObject(std::vector<Object*>& objects)
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    objects.push_back(object);
    return *object;
}

AnimatorController& ControllerTest::MakeController()
{
    return MakeObject<AnimatorController>(m_Objects);
}

AnimationClip& ControllerTest::MakeClip()
{
    return MakeObject<AnimationClip>(m_Objects);
}

ControllerUserProbe& ControllerTest::MakeProbe()
{
    return MakeObject<ControllerUserProbe>(m_Objects);
}

AnimatorController& ControllerTest::LoadController(const std::string& fieldsJson, bool bigEndian)
{
    const StoredObject stored = DescribeStored("AnimatorController", WithNameHashes(fieldsJson), bigEndian);
    AnimatorController& controller = MakeController();
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
    // After a failed read the controller is still post-loaded and returned.
    EXPECT_TRUE(ReadStored(controller, stored));
    controller.OnPostLoad(0);
    return controller;
}

AnimationClip& ControllerTest::LoadClip(const std::string& fieldsJson)
{
    const StoredObject stored = DescribeStored("AnimationClip", fieldsJson);
    AnimationClip& clip = MakeClip();
    EXPECT_TRUE(ReadStored(clip, stored));
    return clip;
}

void ControllerTest::Destroy(Object& object)
{
    // Taken off the list before it is freed, or TearDown would free it a second time.
    m_Objects.erase(std::remove(m_Objects.begin(), m_Objects.end(), &object), m_Objects.end());
    Object::DestroyAndFree(&object);
}
}
