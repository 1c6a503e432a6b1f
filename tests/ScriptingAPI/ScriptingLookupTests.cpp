/*
 * Checks lookups of classes and methods by name against the core library and the script classes
 * registered for Game.dll. The tests go from finding a class, by image, namespace or nested path,
 * to choosing one method among overloads and base classes with filters. Each test looks up its own
 * classes, and the test of reporting lookups reads their messages through a LogCapture.
 */
#include <gtest/gtest.h>

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// An empty reference becomes "", so a failed lookup shows as a text mismatch instead of a name
// query on a null method.
const char* NameOf(ScriptMethodRef method) { return method ? GetManagedMethodName(method.method) : ""; }
}

TEST(ScriptingLookup, ClassesAreFoundInTheCoreLibraryFirstThenTheScriptAssemblies)
{
    // The game image registers its own System.Exception, so two classes answer to this name and
    // only the image comparison below tells which one was found.
    ManagedClassPtr exception = FindManagedClassInLoadedImages("System", "Exception");
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(GetManagedClassImage(exception), GetCoreLibraryImage());
    EXPECT_EQ(FindManagedClassInAssemblies("Game.dll", "", "Player"), GameClass("", "Player"));
    // Player is registered with an empty namespace, so asking for it in "Game" has to miss.
    EXPECT_EQ(FindManagedClassInAssemblies("Game.dll", "Game", "Player"), nullptr);
}

TEST(ScriptingLookup, PathsWalkNestedClassesOnly)
{
    ManagedClassPtr inner = FindManagedClassByPath("Game.dll", "Game", "Outer/Middle/Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_STREQ(GetManagedClassName(inner), "Inner");
    // Lonely is a top-level class of the same namespace. The path must not fall back to it when
    // Outer has no nested class of that name.
    EXPECT_EQ(FindManagedClassByPath("Game.dll", "Game", "Outer/Lonely"), nullptr);
    EXPECT_NE(FindManagedClassByPath("Game.dll", "Game", "Lonely"), nullptr);
}

TEST(ScriptingLookup, ReportingLookupsLogOneLineWhenAbsent)
{
    LogCapture log;
    // The lookups that succeed run first and must stay silent, so the errors counted later come
    // from the two failing ones alone.
    EXPECT_NE(FindManagedClassOrReport("Game.dll", "", "Player"), nullptr);
    EXPECT_TRUE(FindManagedMethodOrReport("Game.dll", "", "Player", "Add"));
    EXPECT_EQ(log.Lines().size(), 0u);

    EXPECT_EQ(FindManagedClassOrReport("Game.dll", "Game", "Outer/Nowhere"), nullptr);
    EXPECT_FALSE(FindManagedMethodOrReport("Game.dll", "", "Player", "Jump"));
    ASSERT_EQ(log.Count(kLogTypeError), 2);
    EXPECT_EQ(log.Lines()[0].second, "Unable to find type [Game.dll]Game.Outer/Nowhere");
    // With an empty namespace the dot before the class name stays, giving "[Game.dll].Player".
    EXPECT_EQ(log.Lines()[1].second, "Unable to find method Jump in [Game.dll].Player");
}

TEST(ScriptingLookup, MethodFiltersSelectByShapeAndKind)
{
    ManagedClassPtr player = GameClass("", "Player");
    // Two methods are named Ping, both without parameters, so a parameter count cannot separate
    // them; only the kind filter can. Without one, the static Ping is expected.
    ScriptMethodRef anyPing = FindManagedMethod(player, "Ping", kAnyParameterCount, kMethodFilterNone);
    ScriptMethodRef instancePing = FindManagedMethod(player, "Ping", 0, kMethodFilterInstanceOnly);
    ASSERT_TRUE(anyPing && instancePing);
    EXPECT_FALSE(IsManagedMethodInstance(anyPing.method));
    EXPECT_TRUE(IsManagedMethodInstance(instancePing.method));
    EXPECT_EQ(FindManagedMethod(player, "Ping", kAnyParameterCount, kMethodFilterStaticOnly), anyPing);
    EXPECT_FALSE(FindManagedMethod(player, "Add", 1, kMethodFilterNone));
    EXPECT_FALSE(FindManagedMethod(player, "Add", kAnyParameterCount, kMethodFilterNoParameters));
    EXPECT_TRUE(FindManagedMethod(player, "Add", 2, kMethodFilterNone));
    EXPECT_FALSE(FindManagedMethodOfClass(nullptr, "Add"));
}

TEST(ScriptingLookup, DerivedMethodsHideBaseMethodsAndTheClassOnlyFilterStopsTheWalk)
{
    ManagedClassPtr derived = FindManagedClassInLoadedImages("Game", "DerivedPlayer");
    ManagedClassPtr base = FindManagedClassInLoadedImages("Game", "BasePlayer");
    // Both classes declare Shape, so the declaring class is what proves that the derived one won.
    EXPECT_EQ(GetManagedMethodClass(FindManagedMethodOfClass(derived, "Shape").method), derived);
    EXPECT_TRUE(FindManagedMethodOfClass(derived, "OnlyInBase"));
    EXPECT_FALSE(FindManagedMethodWithFlags(derived, "OnlyInBase", kMethodFilterThisClassOnly));
    EXPECT_STREQ(NameOf(FindManagedMethodBelow("OnlyInBase", derived, nullptr)), "OnlyInBase");
    // The last argument is where the walk stops, and that class itself is not searched: with base
    // as the limit OnlyInBase is missed, with null it is found.
    EXPECT_FALSE(FindManagedMethodBelow("OnlyInBase", derived, base));
    EXPECT_EQ(FirstNonGenericAncestor(derived, nullptr), derived);
}
}
