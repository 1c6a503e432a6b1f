/*
 * Makes physics managers for tests, loose or installed in the manager table, and counts logged
 * messages by their exact text. Teardown empties the slot before the base fixture's teardown runs,
 * so the table keeps no pointer to the test's manager.
 */
#include "PhysicsTestSupport.h"

#include "Runtime/Objects/ManagerTable.h"

void PhysicsManagerTest::TearDown()
{
    if (GetManagerTable().Get(PhysicsManager::kManagerTableSlot) != nullptr)
        GetManagerTable().Set(PhysicsManager::kManagerTableSlot, nullptr);
    scenetest::SceneTest::TearDown();
}

PhysicsManager& PhysicsManagerTest::MakeManager() { return *Make<PhysicsManager>(); }

PhysicsManager& PhysicsManagerTest::MakeInstalledManager()
{
    PhysicsManager& manager = MakeManager();
    GetManagerTable().Set(PhysicsManager::kManagerTableSlot, &manager);
    return manager;
}

int PhysicsManagerTest::Logged(const std::string& text)
{
    int count = 0;
    for (const std::string& message : scenetest::LoggedMessages())
        count += message == text;
    return count;
}
