#pragma once
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "TestSupport/StoredObjects.h"

inline StoredObject DescribePhysicsManager(const std::string& fieldsJson, bool bigEndian = false)
{
    return DescribeStored("PhysicsManager", fieldsJson, bigEndian);
}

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
