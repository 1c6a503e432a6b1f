#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"

// A physics manager as stored: the type tree and bytes the data builder makes from JSON fields.
struct StoredPhysicsManager
{
    TypeTree tree;
    std::vector<uint8_t> bytes;
};

// fieldsJson: the "fields" object of the description; bigEndian selects the byte order.
StoredPhysicsManager DescribePhysicsManager(const std::string& fieldsJson, bool bigEndian = false);
void RenameStoredField(TypeTree& tree, const char* current, const char* former);
// Reads through the stored layout (names, versions and former names apply).
bool ReadStored(PhysicsManager& manager, const StoredPhysicsManager& stored);

// Scene tests whose physics manager sits in its manager-table slot for the test's length.
class PhysicsManagerTest : public scenetest::SceneTest
{
protected:
    void TearDown() override;
    PhysicsManager& MakeManager();
    PhysicsManager& MakeInstalledManager();
    // How many logged messages equal the text.
    static int Logged(const std::string& text);
};
