/*
 * Checks that script preferences read back by kind, fall back to defaults and reach the store file
 * on Save. The calls are static and share one store, so the tests use their own key names. The
 * last test queries the SQLite file directly, so it does not depend on the API reading its own
 * writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Prefs/StandardUserDefaults.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "TestSupport/SqliteQuery.h"

using namespace scenetests;

namespace
{
using Prefs = QuorlEngine::PlayerPrefs;

// Null becomes "(null)", which keeps it apart from the empty text that the tests expect for
// missing keys.
std::string Text(VString* text) { return text != nullptr ? Vaxo::StringToUtf8(text) : std::string("(null)"); }

// The outside view of a save.
std::string StoredRows(const std::string& query) { return QuerySqliteFile(GetStandardUserDefaultsPath(), query); }
}

TEST(ScriptScenesPlayerPrefsApi, ValuesReadBackOnlyAsTheirOwnKind)
{
    Prefs::SetInt(ManagedText("score"), 5);
    Prefs::SetFloat(ManagedText("volume"), 0.25f);
    Prefs::SetString(ManagedText("name"), ManagedText("Ada"));
    EXPECT_EQ(Prefs::GetInt(ManagedText("score"), 0), 5);
    // The stored integer 5 is not converted to 5.0: a read as another kind gives the caller's
    // default.
    EXPECT_EQ(Prefs::GetFloat(ManagedText("score"), 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetFloat(ManagedText("volume")), 0.25f);
    EXPECT_EQ(Prefs::GetInt(ManagedText("volume"), 7), 7);
    EXPECT_EQ(Prefs::GetInt(ManagedText("name"), 3), 3);
    EXPECT_EQ(Text(Prefs::GetString(ManagedText("name"))), "Ada");
    EXPECT_EQ(Text(Prefs::GetString(ManagedText("score"), ManagedText("none"))), "none");
}

TEST(ScriptScenesPlayerPrefsApi, MissingKeysAnswerTheirDefaultsAndNeverNull)
{
    EXPECT_EQ(Prefs::GetInt(ManagedText("missing")), 0);
    EXPECT_EQ(Prefs::GetFloat(ManagedText("missing")), 0.0f);
    EXPECT_EQ(Text(Prefs::GetString(ManagedText("missing"))), "");
    // Even a null default comes back as an empty text.
    EXPECT_EQ(Text(Prefs::GetString(ManagedText("missing"), nullptr)), "");
    EXPECT_FALSE(Prefs::HasKey(ManagedText("missing")));
}

TEST(ScriptScenesPlayerPrefsApi, AtSignsAndZeroBytesShapeTheKey)
{
    // The at sign is replaced by an underscore, so "a@b" and "a_b" name the same entry.
    Prefs::SetInt(ManagedText("a@b"), 9);
    EXPECT_TRUE(Prefs::HasKey(ManagedText("a_b")));
    EXPECT_EQ(Prefs::GetInt(ManagedText("a_b")), 9);
    const char16_t keyWithZero[] = u"cut\0tail";
    // The length 8 takes in the zero in the middle; key and value both end there and are stored as
    // "cut".
    Prefs::SetString(Vaxo::NewString(keyWithZero, 8), Vaxo::NewString(keyWithZero, 8));
    EXPECT_TRUE(Prefs::HasKey(ManagedText("cut")));
    EXPECT_EQ(Text(Prefs::GetString(ManagedText("cut"))), "cut");
    // A null key is the same entry as the empty key.
    Prefs::SetInt(nullptr, 4);
    EXPECT_EQ(Prefs::GetInt(ManagedText("")), 4);
}

TEST(ScriptScenesPlayerPrefsApi, SaveWritesTheStoreFile)
{
    Prefs::SetInt(ManagedText("saved.level"), 12);
    Prefs::SetString(ManagedText("saved.title"), ManagedText("Quorl"));
    Prefs::Save();
    // The query returns a row as text with a line break after it, hence "12\n" for the integer.
    EXPECT_EQ(StoredRows("SELECT value FROM preferences WHERE key = 'saved.level'"), "12\n");
    EXPECT_EQ(StoredRows("SELECT value FROM preferences WHERE key = 'saved.title'"), "Quorl\n");
}
