/*
 * Registers AssetHolder and the scene test classes through a global environment, whose SetUp gtest
 * runs once before the first test, so the tests can create objects of these classes.
 */
#include <gtest/gtest.h>

#include "AssetHolder.h"
#include "Runtime/Objects/Scene/Fixtures/SceneTestClassDefinitions.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace unloadtest
{
QUORL_IMPLEMENT_OBJECT_CLASS(AssetHolder)

template<class TransferVisitor>
void AssetHolder::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(asset, "asset");
}

QUORL_IMPLEMENT_TRANSFER(AssetHolder)
}

namespace
{
class UnloadingEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        QueueClassRegistrationOf<unloadtest::AssetHolder>();
        scenetest::SetUpSceneTestClasses();
    }
};

// gtest takes ownership of the environment and deletes it itself.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new UnloadingEnvironment);
}
