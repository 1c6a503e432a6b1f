/*
 * Follows tween arguments from a flat list of keys and values to the fields of a runner. MakeArgs
 * pairs the list into a table, NormalizeArgs lowers the keys and turns numbers into floats, and a
 * launched runner reads its settings, using defaults for what is absent or unreadable. Mistakes
 * show up as a logged error, a warning or a raised ArgumentException, depending on the step.
 */
#include "TweenTestWorld.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/RaisedException.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace tweentests
{
namespace
{
// Builds the flat object array that MakeArgs takes, keeping the order, since position decides what
// is a key and what is a value.
VArrayOf<VObject*>* Items(std::initializer_list<VObject*> items)
{
    VArrayOf<VObject*>* array = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(items.size()));
    int32_t i = 0;
    for (VObject* item : items)
        Vaxo::ArrayAt<VObject*>(array, i++) = item;
    return array;
}

TEST(TweenArgs, MakeArgsPairsItsItemsAndRefusesAnOddList)
{
    EXPECT_EQ(TweenRunner::MakeArgs(Items({}))->get_Count(), 0);
    TweenLogCapture log;
    // An odd list is logged and gives null, whereas a repeated key in an even list raises.
    EXPECT_EQ(TweenRunner::MakeArgs(Items({Text("a"), Boxed(1.0f), Text("b")})), nullptr);
    EXPECT_EQ(log.CountOfType(kLogTypeError), 1);
    EXPECT_EQ(scriptingtests::Raised([] { TweenRunner::MakeArgs(Items({Text("a"), Boxed(1.0f), Text("a"), Boxed(2.0f)})); }).first, "ArgumentException");
}

TEST(TweenArgs, NormalizeLowersKeysAndTurnsNumbersIntoFloats)
{
    // The numbers are an int and a double on purpose: both must come out as boxed floats, while
    // the text value keeps its capitals.
    Game::TweenArgs* given = TweenRunner::MakeArgs(Items({Text("Duration"), Boxed(2), Text("DELAY"), Boxed(0.25), Text("name"), Text("Kept")}));
    Game::TweenArgs* normalized = TweenRunner::NormalizeArgs(given);
    EXPECT_EQ(QuorlEngine::UnboxedAs<float>(normalized->get_Item(Text("duration"))), 2.0f);
    EXPECT_TRUE(Game::IsBoxed<float>(normalized->get_Item(Text("delay"))));
    EXPECT_EQ(QuorlEngine::UnboxedAs<float>(normalized->get_Item(Text("delay"))), 0.25f);
    EXPECT_EQ(Vaxo::StringToUtf8(static_cast<VString*>(normalized->get_Item(Text("name")))), "Kept");
    EXPECT_TRUE(Game::IsBoxed<float>(given->get_Item(Text("Duration")))) << "the given table keeps its floats under its own keys";
    // The two keys differ by case, so MakeArgs accepts them; they collide once NormalizeArgs
    // lowers them.
    Game::TweenArgs* twice = TweenRunner::MakeArgs(Items({Text("time"), Boxed(1.0f), Text("TIME"), Boxed(2.0f)}));
    EXPECT_EQ(scriptingtests::Raised([twice] { TweenRunner::NormalizeArgs(twice); }).first, "ArgumentException");
}

TEST(TweenArgs, IdsHaveFifteenCharactersOfTheTable)
{
    // Twenty ids are drawn, because one alone could miss a bad character by chance.
    for (int i = 0; i < 20; ++i)
    {
        const std::string id = Vaxo::StringToUtf8(TweenRunner::MakeTweenId());
        ASSERT_EQ(id.size(), 15u);
        for (char c : id)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) && c != '9') << id;
    }
}

TEST(TweenArgs, RunnerReadsEnumerationsByNameAndFallsBackWithOneWarning)
{
    TweenLogCapture log;
    QuorlEngine::GameObject* named = NewRecordedObject("Named");
    // Enumeration names are matched without regard to case, and reading them logs no warning.
    TweenRunner* byName = Launch(named, "position", "goal", {Text("easing"), Text("bounceINOUT"), Text("loopmode"), Text("restart"), Text("space"), Text("world")});
    EXPECT_EQ(byName->easing, Game::EasingCurve::BounceInOut);
    EXPECT_EQ(byName->loopMode, Game::LoopMode::Restart);
    EXPECT_EQ(byName->space, QuorlEngine::Space::World);
    EXPECT_EQ(log.CountOfType(kLogTypeWarning), 0);
    TweenRunner* unreadable = Launch(NewRecordedObject("Unreadable"), "position", "goal", {Text("easing"), Text("wobbly"), Text("loopmode"), Boxed(1.0f)});
    EXPECT_EQ(unreadable->easing, Game::EasingCurve::ExpoOut);
    EXPECT_EQ(unreadable->loopMode, Game::LoopMode::None) << "a plain number is not a member";
    // One warning for each unreadable setting: the unknown easing name and the number given as
    // loop mode.
    EXPECT_EQ(log.CountOfType(kLogTypeWarning), 2);
    // An enumeration boxed as its own type is accepted as it is. The checks after the easing cover
    // the defaults of settings that were not given.
    TweenRunner* boxed = Launch(NewRecordedObject("Boxed"), "position", "goal", {Text("easing"), Game::BoxArg(Game::EasingCurve::Spring)});
    EXPECT_EQ(boxed->easing, Game::EasingCurve::Spring);
    EXPECT_EQ(boxed->duration, 1.0f);
    EXPECT_EQ(boxed->delay, 0.0f);
    EXPECT_EQ(boxed->space, QuorlEngine::Space::Self);
    EXPECT_EQ(Vaxo::StringLength(boxed->id), 15);
}
}
}
