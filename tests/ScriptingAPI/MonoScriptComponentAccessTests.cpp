/*
 * Exercises the script component interface in one pass: a script made for a managed class is found
 * by class and by name, assigned to a behaviour, and then queried through that behaviour. The
 * script has to exist before the lookups, since they search for script objects and not just for
 * managed classes.
 */
#include <gtest/gtest.h>

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptComponentAccess.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "ScriptSerializationSupport.h"

namespace
{
using scriptingtests::GameClass;

TEST(MonoScriptComponentAccess, AnswersFromTheScriptComponentAndItsScript)
{
    IScriptComponentAccess& access = GetMonoScriptComponentAccess();
    ManagedClassPtr golden = GameClass("Golden", "Golden");
    ManagedClassPtr base = GameClass("Golden", "GoldenBase");
    MonoScript* script = MonoScript::CreateForClass(golden);
    script->SetName("Golden");

    ScriptInfo info;
    ASSERT_TRUE(access.FindScript(golden, info));
    EXPECT_STREQ(info.name.c_str(), "Golden");
    EXPECT_EQ(info.status, 0);
    // Listener is another class of the same image, but this test makes no script for it, so the
    // lookup fails.
    EXPECT_FALSE(access.FindScript(GameClass("Golden", "Listener"), info));
    EXPECT_EQ(access.FindScriptClassByName("Golden"), golden);

    ::MonoBehaviour* behaviour = scriptsertests::NewScriptBehaviour(nullptr);
    access.AssignScript(*behaviour, golden);
    EXPECT_EQ(behaviour->GetScript().GetInstanceID(), script->GetInstanceID());
    EXPECT_EQ(access.GetScriptClass(*behaviour), golden);
    EXPECT_STREQ(access.GetScriptClassName(*behaviour).c_str(), "Golden");
    EXPECT_STREQ(access.GetScriptFullClassName(*behaviour).c_str(), "Golden.Golden");
    // The check accepts a base class of the script's class, not just an exact match.
    EXPECT_TRUE(access.IsComponentOfScriptClass(*behaviour, base));
    EXPECT_FALSE(access.IsComponentOfScriptClass(*behaviour, GameClass("Golden", "PrivateFields")));
    // A class without RequireComponent attributes requires nothing.
    EXPECT_EQ(GetRequiredComponentsForClass(golden), nullptr);
    Object::DestroyAndFree(behaviour);
    Object::DestroyAndFree(script);
}
}
