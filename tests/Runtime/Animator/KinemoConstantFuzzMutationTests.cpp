#include <gtest/gtest.h>

#include "AvatarFuzzInput.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/FuzzMutations.h"

TEST(KinemoConstantFuzzMutation, SeedsReadAsSoundAvatars)
{
    for (const std::vector<uint8_t>& seed : avatarfuzz::MakeAvatarFuzzSeeds())
    {
        Avatar* avatar = avatarfuzz::ProduceAvatar();
        ReadWithFuzzReader(*avatar, avatarfuzz::CurrentAvatarTree(), seed.data(), seed.size());
        ASSERT_NE(avatar->GetAvatarConstant(), nullptr);
        EXPECT_EQ(avatar->GetNameOfHash(avatarfixture::kNodeIds[1]), "Hips");
        Object::DestroyAndFree(avatar);
    }
}

TEST(KinemoConstantFuzzMutation, SurvivesTruncatedAndMutatedInputs)
{
    ConsoleCapture quiet;
    RunFuzzMutations(avatarfuzz::MakeAvatarFuzzSeeds(), &avatarfuzz::RunAvatarFuzzInput, 1500, 4);
}
