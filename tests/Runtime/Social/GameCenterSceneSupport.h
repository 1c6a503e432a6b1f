#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/App/UIViewController.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/SocialPlatforms/GameCenterPlatform.h"
#include "TestSupport/TemporaryHome.h"

// Game Center in the running player (the script-scene harness): each test sets the local service
// up from its own script and store, with a root view controller for GameKit's screens, and steps
// frames until everything it started has come back.
namespace socialtests
{
using namespace QuorlEngine::SocialPlatforms;
using QuorlEngine::SocialPlatforms::GameCenter::GameCenterPlatform;

class GameCenterScene : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The service takes the script (JSON) with a new store of this test; the engine side starts
    // afresh.
    void UseService(const std::string& json);
    // Runs frames until the service is idle, its completions ran and no result waits in the queue.
    void Settle();
    // The platform's local user signed in through the service.
    void SignIn();
    // The store of the last script.
    std::string StorePath() const { return m_Folder.Path() + "/GameCenter-" + std::to_string(m_Stores) + ".sqlite"; }
    // A PNG of the size, in one colour, made by ImageMagick.
    std::string MakePng(const std::string& name, int size, const char* colour) const;
    // The sqlite3 tool's output for the query on the store.
    std::string QueryStore(const std::string& sql) const;

    TemporaryFolder m_Folder;
    UIViewController m_Root;
    int m_Stores = 0;
};

// A callback(bool) that appends 1 or 0.
ResultCallback* Collect(std::vector<int>* results);
}
