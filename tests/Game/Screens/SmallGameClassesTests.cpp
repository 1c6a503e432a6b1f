#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/Message.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Screens/EnlargeSwitch.h"
#include "Game/Screens/InfoSettings.h"
#include "Game/Screens/TimedEntryList.h"
#include "MenuPageScene.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

namespace
{
using Game::InfoEntry;
using Game::InfoSettings;
using Game::TimedEntry;
using Game::TimedEntryList;

std::string Utf8(VString* text) { return text == nullptr ? "(null)" : Vaxo::StringToUtf8(text); }

std::string RaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        return Vaxo::DescribeException(raised.GetException());
    }
    return "nothing";
}

struct Entry
{
    const char* name;
    bool enabled;
};

// Settings on an object of their own, with entries made from the names (nullptr: no entry at all).
struct SettingsScene
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New(flowtests::Text("Info Settings Test"));
    InfoSettings* settings = holder->AddComponent<InfoSettings>();

    ~SettingsScene() { QuorlEngine::Object::DestroyImmediate(holder); }

    void SetEntries(const std::vector<Entry>& entries, bool withNullEntry = false)
    {
        settings->entries = Vaxo::NewList<InfoEntry*>();
        for (const Entry& e : entries)
        {
            auto* entry = static_cast<InfoEntry*>(Vaxo::NewObject(VClassOf<InfoEntry>::Get()));
            entry->name = e.name != nullptr ? flowtests::Text(e.name) : nullptr;
            entry->enabled = e.enabled;
            settings->entries->Add(entry);
        }
        if (withNullEntry)
            settings->entries->Add(nullptr);
    }
};

TEST(GameScreensSmallClasses, EnabledNamesListsTheEnabledEntriesSeparatedAndNullWithoutEntries)
{
    const struct
    {
        std::vector<Entry> entries;
        const char* expected;
    } cases[] = {
        {{}, "(null)"},
        {{{"A", false}, {"B", false}}, ""},
        {{{"A", true}}, "A"},
        {{{"A", true}, {"B", false}, {"C", true}}, "A,C"},
        {{{"A", true}, {"B", true}, {"C", true}}, "A,B,C"},
    };
    for (const auto& c : cases)
    {
        SettingsScene scene;
        scene.SetEntries(c.entries);
        EXPECT_EQ(Utf8(scene.settings->EnabledNames()), c.expected) << c.entries.size() << " entries";
    }
    SettingsScene missing;
    EXPECT_EQ(missing.settings->EnabledNames(), nullptr) << "no list at all";
}

TEST(GameScreensSmallClasses, BlankEntriesAreNoEntryNoNameOrOnlySpacesAndRemovingThemCountsThem)
{
    SettingsScene scene;
    scene.SetEntries({{"A", true}, {"", true}, {"   ", false}, {nullptr, true}, {" B ", false}}, true);
    const struct
    {
        int32_t index;
        bool blank;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {5, true}};
    for (const auto& c : cases)
        EXPECT_EQ(InfoSettings::IsBlank(scene.settings->entries->get_Item(c.index)), c.blank) << "entry " << c.index;
    EXPECT_EQ(scene.settings->RemoveBlankEntries(), 4);
    ASSERT_EQ(scene.settings->entries->get_Count(), 2);
    EXPECT_EQ(Utf8(scene.settings->entries->get_Item(1)->name), " B ");
    EXPECT_EQ(scene.settings->RemoveBlankEntries(), 0);
}

TEST(GameScreensSmallClasses, TheLabelJoinsLabelAndNumberAndTheStampFallsBackToItsDefault)
{
    SettingsScene scene;
    scene.settings->label = flowtests::Text("Quorl");
    scene.settings->number = 12;
    scene.settings->labelText = nullptr;
    EXPECT_EQ(Utf8(scene.settings->GetLabelText()), "Quorl 12");
    scene.settings->number = 13;
    EXPECT_EQ(Utf8(scene.settings->GetLabelText()), "Quorl 12") << "kept once built";
    EXPECT_EQ(Utf8(scene.settings->GetStampText()), Game::InfoStampDefaultText);
}

// The zone database (tzdata) knows Paris: one hour ahead of UTC in winter, two in summer.
TEST(GameScreensSmallClasses, TheStampIsTheHomeZonesTimeOrThePrefixedUniversalTimeForAnUnknownZone)
{
    SettingsScene scene;
    const struct
    {
        const char* zone;
        int32_t month, day, hour, minute;
        const char* expected;
    } cases[] = {
        {"Europe/Paris", 1, 15, 8, 30, "2026-01-15 09:30"},
        {"Europe/Paris", 7, 1, 23, 5, "2026-07-02 01:05"},
        {"Nowhere/Atlantis", 1, 15, 8, 30, "UTC 2026-01-15 08:30"},
    };
    for (const auto& c : cases)
    {
        const VDateTime utc = VSystemDateTime::New(2026, c.month, c.day, c.hour, c.minute, 0, 0, VDateTimeKind::Utc);
        EXPECT_EQ(Utf8(scene.settings->UpdateStampTextAt(flowtests::Text(c.zone), utc)), c.expected) << c.zone;
        EXPECT_EQ(Utf8(scene.settings->stampText), c.expected);
    }
    EXPECT_EQ(Utf8(scene.settings->UpdateStampText()).size(), std::string("2026-01-15 09:30").size()) << "now, at home";
}

TEST(GameScreensSmallClasses, RemovingAKeyTakesEveryEntryOfItDuplicatesTooAndTheListMustBeMadeFirst)
{
    auto* list = static_cast<TimedEntryList*>(Vaxo::NewObject(VClassOf<TimedEntryList>::Get()));
    EXPECT_EQ(RaisedBy([&] { list->Add(flowtests::Text("a"), 1, 1.0f); }).rfind("System.NullReferenceException", 0), 0u);
    list->Init();
    VString* a = flowtests::Text("a");
    list->Add(a, 7, 1.5f);
    list->Add(flowtests::Text("b"), 8, 2.5f);
    list->AddEntry(list->entries->get_Item(0));
    list->Add(flowtests::Text("a"), 9, 3.5f);
    ASSERT_EQ(list->entries->get_Count(), 4);
    const TimedEntry first = list->entries->get_Item(0);
    EXPECT_EQ(first.value, 7);
    EXPECT_FLOAT_EQ(first.time, QuorlEngine::Time::get_time());
    EXPECT_EQ(first.flag, 0);
    list->RemoveKey(flowtests::Text("a"));
    ASSERT_EQ(list->entries->get_Count(), 1);
    EXPECT_EQ(Utf8(list->entries->get_Item(0).key), "b");
    list->Clear();
    EXPECT_EQ(list->entries->get_Count(), 0);
}

TEST(GameScreensSmallClasses, TheMessageResetIsTheBussEmptyMessage)
{
    Game::Message message {5, 6, 7.0f, {1.0f, 2.0f, 3.0f}, flowtests::Text("Busy"), 9.0f};
    message.Reset();
    EXPECT_EQ(message.id, 0);
    EXPECT_EQ(message.intArg, -1);
    EXPECT_EQ(message.floatArg, -1.0f);
    EXPECT_EQ(message.vectorArg.x, 0.0f);
    EXPECT_EQ(message.vectorArg.z, 0.0f);
    EXPECT_EQ(Utf8(message.text), "");
    EXPECT_EQ(message.dueTime, 0.0f);
    widgettests::MenuPageScene scene;
    const Game::Message& unused = Vaxo::ArrayAt<Game::Message>(Game::MessageDispatcher::messages, Game::MessageDispatcher::messageCapacity - 1);
    EXPECT_EQ(unused.intArg, -1) << "the bus's slots start reset";
    EXPECT_EQ(Utf8(unused.text), "");
}

TEST(GameScreensSmallClasses, TheEnlargeSwitchSetsAndClearsTheCharactersSwitch)
{
    for (const bool on : {false, true, false, true})
    {
        Game::EnlargeSwitch::Set(on);
        EXPECT_EQ(Vaxo::Static<&Game::Character::enlargeEnabled>(), on);
    }
}
}
