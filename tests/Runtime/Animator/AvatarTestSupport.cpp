/*
 * Sets up the class registry, the message table and a log listener once for the test program, then
 * gives each AvatarTest fresh journals and a way to make objects. Messages and log lines arrive
 * through free functions that append to function-local statics, which the tests read and SetUp
 * clears. Objects made by the fixture are collected in m_Made and destroyed by TearDown.
 */
#include "AvatarTestSupport.h"

#include <algorithm>

#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/RegisterObjectClasses.h"

QUORL_IMPLEMENT_OBJECT_CLASS(AvatarUserProbe)

namespace
{
// Registered for AvatarUserProbe's class ID, which is what makes the unchecked cast of the
// receiver valid.
void RecordAvatarMessage(Object* receiver, int, MessageData*)
{
    const auto& probe = *static_cast<AvatarUserProbe*>(receiver);
    avatartest::DeliveryJournal().push_back(probe.tag);
    // The avatar is found through the list that holds the probe's link, so the link must sit in an
    // avatar's dependents when the message arrives.
    const auto* avatar = static_cast<const Avatar*>(probe.link.GetList()->m_Owner);
    // Pushed together with the tag above, so entry i here belongs to entry i of DeliveryJournal().
    avatartest::ConstantsSeen().push_back(avatar->GetAvatarConstant() != nullptr);
}

void CollectAvatarTestLog(const char* message, const char*, LogType, bool)
{
    avatartest::Logged().push_back(message);
}

class AvatarEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterObjectClasses();
        RegisterAnimationClasses();
        RegisterAnimatorClasses();
        // The probe class has to be queued before InitializeAllClasses, along with the engine
        // classes, or it would miss that pass.
        QueueClassRegistrationOf<AvatarUserProbe>();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        // The handler goes in between creating the table and building it.
        GetMessageDispatchTable()->RegisterHandler(AvatarUserProbe::kClassID, kOnDidModifyAvatar, &RecordAvatarMessage, 0);
        BuildMessageDispatchTable();
        GlobalCallbacks::Get().logMessage.Register(&CollectAvatarTestLog);
    }
};

// The variable exists only to run the call during static initialisation, before the tests start.
// GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* const s_AvatarEnvironment = ::testing::AddGlobalTestEnvironment(new AvatarEnvironment);
}

namespace avatartest
{
// The IDs are path hashes that m_TOS spells out: 3738240529 is "Hips" and 2351022798 is
// "Hips/Spine". Human nodes 0 and 1 map to avatar nodes 1 and 2, and the reverse array holds -1
// for the root, which has no human node.
std::string HumanoidAvatarFields()
{
    return R"({"m_Name": "Walker", "m_AvatarSize": 2048,
        "m_Avatar": {
            "m_AvatarSkeleton": {"data": {"m_Node": [{"m_ParentId": -1, "m_AxesId": -1}, {"m_ParentId": 0, "m_AxesId": -1}, {"m_ParentId": 1, "m_AxesId": -1}],
                                          "m_ID": [0, 3738240529, 2351022798]}},
            "m_AvatarSkeletonPose": {"data": {"m_X": [
                {"t": {"x": 0, "y": 0, "z": 0}, "q": {"x": 0, "y": 0, "z": 0, "w": 1}, "s": {"x": 1, "y": 1, "z": 1}},
                {"t": {"x": 0, "y": 1, "z": 0}, "q": {"x": 0, "y": 0, "z": 0, "w": 1}, "s": {"x": 1, "y": 1, "z": 1}},
                {"t": {"x": 0, "y": 0.5, "z": 0}, "q": {"x": 0, "y": 0, "z": 0, "w": 1}, "s": {"x": 1, "y": 1, "z": 1}}]}},
            "m_Human": {"data": {
                "m_Skeleton": {"data": {"m_Node": [{"m_ParentId": -1, "m_AxesId": -1}, {"m_ParentId": 0, "m_AxesId": -1}],
                                        "m_ID": [3738240529, 2351022798]}},
                "m_HumanBoneIndex": [0, -1, -1, -1, -1, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1],
                "m_Scale": 1.25}},
            "m_HumanSkeletonIndexArray": [1, 2],
            "m_HumanSkeletonReverseIndexArray": [-1, 0, 1]},
        "m_TOS": [{"first": 2351022798, "second": "Hips/Spine"}, {"first": 3738240529, "second": "Hips"}]})";
}

std::vector<int>& DeliveryJournal()
{
    static std::vector<int> journal;
    return journal;
}

std::vector<bool>& ConstantsSeen()
{
    static std::vector<bool> seen;
    return seen;
}

std::vector<std::string>& Logged()
{
    static std::vector<std::string> logged;
    return logged;
}

int CountLoggedContaining(const std::string& part)
{
    // Counts lines, not occurrences: a line holding the part twice adds 1, and an empty part
    // matches every line.
    return int(std::count_if(Logged().begin(), Logged().end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

void AvatarTest::SetUp()
{
    Logged().clear();
    DeliveryJournal().clear();
    ConstantsSeen().clear();
}

void AvatarTest::TearDown()
{
    // Newest first: a child node, made after its parent, goes before it, and a probe goes before
    // an avatar made earlier.
    for (auto it = m_Made.rbegin(); it != m_Made.rend(); ++it)
        Object::DestroyAndFree(*it);
    m_Made.clear();
}

Avatar& AvatarTest::MakeAvatar()
{
    auto* avatar = static_cast<Avatar*>(Object::Produce(kClassIDAvatar, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    m_Made.push_back(avatar);
    return *avatar;
}

AvatarUserProbe& AvatarTest::MakeProbe(int tag)
{
    auto* probe = static_cast<AvatarUserProbe*>(Object::Produce(AvatarUserProbe::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    probe->tag = tag;
    m_Made.push_back(probe);
    return *probe;
}

Transform& AvatarTest::MakeNode(const char* name, Transform* parent)
{
    auto* gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    auto* transform = static_cast<Transform*>(Object::Produce(kClassIDTransform, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    gameObject->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent, false);
    m_Made.push_back(gameObject);
    return *transform;
}
}
