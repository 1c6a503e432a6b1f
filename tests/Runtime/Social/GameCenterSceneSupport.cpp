/*
 * The fixture's helpers tie the scripted service to the frame loop: settling lets the harness step
 * frames until pending work is done, and sign-in and service changes are built on it.
 */
#include "GameCenterSceneSupport.h"

#include <cstdlib>

#include "Runtime/Social/GameCenterScreens.h"
#include "ScriptingAPI/Scenes/ScriptSceneHarness.h"
#include "TestSupport/GameCenterService.h"
#include "TestSupport/SqliteQuery.h"

namespace socialtests
{
ResultCallback* Collect(std::vector<int>* results)
{
    return static_cast<ResultCallback*>(Vaxo::Closure<ResultCallback>([results](bool result) { results->push_back(result ? 1 : 0); }));
}

void GameCenterScene::SetUp() { SetGameCenterRootViewController(&m_Root); }

void GameCenterScene::TearDown()
{
    Settle();
    SetGameCenterRootViewController(nullptr);
}

void GameCenterScene::UseService(const std::string& json)
{
    // Work begun under the previous script ends first, so its completions cannot land in the new
    // store.
    Settle();
    // The path contains this count, so it must change before StorePath is called.
    ++m_Stores;
    gamecenter::UseService(json, StorePath());
}

void GameCenterScene::Settle()
{
    gamecenter::Settle([] { scenetests::StepFrame(); });
}

void GameCenterScene::SignIn()
{
    std::vector<int> signedIn;
    GameCenterPlatform::GetLocalUser()->Authenticate(Collect(&signedIn));
    Settle();
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_EQ(signedIn, std::vector<int> { 1 });
}

std::string GameCenterScene::MakePng(const std::string& name, int size, const char* colour) const
{
    const std::string path = m_Folder.Path() + "/" + name + ".png";
    const std::string geometry = std::to_string(size) + "x" + std::to_string(size);
    std::system(("convert -size " + geometry + " 'xc:" + colour + "' '" + path + "'").c_str());
    return path;
}

std::string GameCenterScene::QueryStore(const std::string& sql) const
{
    return QuerySqliteFile(StorePath(), sql);
}
}
