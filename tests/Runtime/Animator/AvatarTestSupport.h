#pragma once
// What the avatar asset tests share: the registered classes, an animator stand-in that links to an
// avatar and records the messages it hears, the log, transforms to search, and an avatar's fields
// as the data builder takes them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Animator/Avatar.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Services/DependentList.h"

// A user of avatars: links its single link into an avatar's dependents and records the avatar
// messages it hears, its tag into one shared journal.
class AvatarUserProbe : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(AvatarUserProbe, Component, 325) // a ClassID no engine class has

public:
    explicit AvatarUserProbe(MemoryLabel label) : Component(label), link(this) {}

    DependentLink link;
    int tag = 0;
};

namespace avatartest
{
// The fields of a humanoid avatar: skeleton Root > Hips > Spine, its poses, a human skeleton of
// Hips and Spine mapped to the bones Hips and Spine, and two hashed names.
std::string HumanoidAvatarFields();

std::vector<int>& DeliveryJournal();
// Per delivery, whether the avatar still had its constant.
std::vector<bool>& ConstantsSeen();
std::vector<std::string>& Logged();
int CountLoggedContaining(const std::string& part);

// Each test starts with an empty log and journal and destroys the objects it made.
class AvatarTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    Avatar& MakeAvatar();
    AvatarUserProbe& MakeProbe(int tag);
    // A game object named name with a transform under parent.
    Transform& MakeNode(const char* name, Transform* parent = nullptr);

    std::vector<Object*> m_Made;
};
}
