#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"

// An object as stored: the type tree and bytes the data builder makes from JSON fields.
struct StoredObject
{
    TypeTree tree;
    std::vector<uint8_t> bytes;
};

// className names the class as the data builder does; fieldsJson is the "fields" object of the
// description (absent fields keep a new object's values); bigEndian selects the byte order.
StoredObject DescribeStored(const char* className, const std::string& fieldsJson, bool bigEndian = false);
inline StoredObject DescribePhysicsManager(const std::string& fieldsJson, bool bigEndian = false)
{
    return DescribeStored("PhysicsManager", fieldsJson, bigEndian);
}
// The index of the tree's node with the name; the node count when there is none.
size_t FindStoredField(const TypeTree& tree, const char* name);
void RenameStoredField(TypeTree& tree, const char* current, const char* former);
// Reads through the stored layout (names, versions and former names apply).
bool ReadStored(Object& object, const StoredObject& stored);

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
