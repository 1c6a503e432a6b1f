/*
 * Checks four small helpers on throwaway objects: a switch for a group of objects, a filter that
 * hides objects by platform, a component that keeps its object through a scene load, and a framed
 * log line. The first two share Group, which builds active objects, hands them over as an array
 * and reports their states as a string of 1s and 0s. The filter and the persisting object get a
 * stepped frame before their effect is tested, while the switch and the log act during the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComponentsWorld.h"
#include "Game/Components/BannerLog.h"
#include "Game/Components/ObjectGroupSwitch.h"
#include "Game/Components/PersistAcrossScenes.h"
#include "Game/Components/PlatformFilter.h"
#include "Game/Content/GameTexts.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/SceneManager.h"
#include "TestSupport/LogLineCapture.h"

namespace componenttests
{
namespace
{
using QuorlEngine::GameObject;
using QuorlEngine::Object;

// Three active objects and the array the components hold them in.
struct Group
{
    // Keeps its own pointers, so an object whose array entry is set to null is still counted and
    // destroyed.
    std::vector<GameObject*> members;
    VArrayOf<GameObject*>* array;

    explicit Group(int count)
        : array(Vaxo::NewArrayOf<GameObject*>(count))
    {
        for (int i = 0; i < count; ++i)
        {
            members.push_back(GameObject::New(Text(("member " + std::to_string(i)).c_str())));
            VArrayElements<GameObject*>(array)[i] = members.back();
        }
    }
    ~Group()
    {
        for (GameObject* member : members)
            Object::DestroyImmediate(member);
    }
    // A copy would destroy the same objects a second time.
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    std::string Active() const
    {
        std::string out;
        for (GameObject* member : members)
            out += member->get_activeSelf() ? "1" : "0";
        return out;
    }
};

TEST(GameComponentsSmall, TheGroupSwitchTurnsEveryObjectAndStopsAtANullOne)
{
    GameObject* holder = GameObject::New(Text("Group Switch"));
    auto* groupSwitch = holder->AddComponent<Game::ObjectGroupSwitch>();
    // An empty array is walked without an error.
    groupSwitch->objects = Vaxo::NewArrayOf<GameObject*>(0);
    groupSwitch->SetAllActive(false);

    Group group(3);
    groupSwitch->objects = group.array;
    groupSwitch->SetAllActive(false);
    EXPECT_EQ(group.Active(), "000");
    groupSwitch->SetAllActive(true);
    EXPECT_EQ(group.Active(), "111");
    // Object 1 leaves the array but not the group, so it still reads as active, and object 0 is
    // never reached.
    VArrayElements<GameObject*>(group.array)[1] = nullptr;
    EXPECT_THROW(groupSwitch->SetAllActive(false), VaxoExceptionWrapper);
    EXPECT_EQ(group.Active(), "110");   // the walk runs from the last element and stops at the null one
    Object::DestroyImmediate(holder);
}

TEST(GameComponentsSmall, ThePlatformFilterHidesItsObjectsOnlyOnPlatformsItDoesNotList)
{
    const int32_t running = QuorlEngine::Application::get_platform();
    struct Case
    {
        const char* name;
        std::vector<int32_t> platforms;
        const char* active;
    };
    // Adding one or two to the running platform's number gives platforms that are not running. In
    // the middle case the running one stands second, so a filter that looked at the first entry
    // alone would wrongly hide the objects.
    const std::vector<Case> cases = {
        {"no platforms", {}, "111"},
        {"the running one listed", {running + 1, running}, "111"},
        {"only others", {running + 1, running + 2}, "000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Group group(3);
        GameObject* holder = GameObject::New(Text("Platform Filter"));
        auto* filter = holder->AddComponent<Game::PlatformFilter>();
        filter->objects = group.array;
        filter->platforms = Vaxo::NewList<int32_t>();
        for (int32_t platform : c.platforms)
            filter->platforms->Add(platform);
        StepFrame();   // the component starts
        EXPECT_EQ(group.Active(), c.active);
        Object::DestroyImmediate(holder);
    }
}

TEST(GameComponentsSmall, APersistingObjectOutlivesASceneLoad)
{
    GameObject* kept = GameObject::New(Text("Kept"));
    kept->AddComponent<Game::PersistAcrossScenes>();
    GameObject* dropped = GameObject::New(Text("Dropped"));
    StepFrame();
    QuorlEngine::SceneManagement::SceneManager::LoadScene(0);
    StepFrame();
    StepFrame();
    // The raw pointer to a destroyed object is still non-null, so the conversion operator is asked
    // whether the object is alive.
    EXPECT_TRUE(Object::op_Implicit(kept));
    EXPECT_FALSE(Object::op_Implicit(dropped));
    Object::DestroyImmediate(kept);
}

TEST(GameComponentsSmall, TheBannerLogFramesTheMessageWithTheTagFiveTimesOnEachSide)
{
    const std::string banner = std::string(Game::BannerLogFrameText) + "ABABABABAB" + Game::BannerLogFrameText;
    LogLineCapture log;
    Game::BannerLog::Log(Text("AB"), Text("hello"));
    // The boxed 3 fills {0} and the text fills {1}, giving "3 of four" between the same two
    // banners.
    Game::BannerLog::LogFormat(Text("AB"), Text("{0} of {1}"), Vaxo::BoxedArguments(3, Text("four")));
    EXPECT_EQ(log.CountContaining(banner + "hello" + banner), 1);
    EXPECT_EQ(log.CountContaining(banner + "3 of four" + banner), 1);
}
}
}
