/*
 * Checks the script calls for opening links, reading reachability, turning hashes into text and
 * logging messages or exceptions. The link fixture puts a recorder in place of the desktop opener,
 * so a URL that passes the filter is noted and nothing is launched. Log output is read from a
 * HarnessLogCapture that lives as long as the check it serves, so its counts belong to that check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/App/DesktopOpener.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Logging/LogType.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/ScriptLogger.h"
#include "ScriptingAPI/SmallRecords.h"

using namespace scenetests;

// The script calls of the platform's services and of logging that the game reaches: opening links,
// reachability, hash texts, formatted messages and logged exceptions.
namespace
{
using QuorlEngine::Application;
using QuorlEngine::Debug;

class ScriptOpenURLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDesktopOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener holds a pointer to this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { SetDesktopOpener(nullptr); }

    std::vector<std::string> opened;
};

TEST_F(ScriptOpenURLTest, OnlyWebAndMailURLsReachTheDesktopAsTheyWereGiven)
{
    // The scheme is matched without regard to case, but the URL is handed on unchanged, as the
    // HTTP case shows. A space or line break refuses even an https URL, and so does a missing or
    // different scheme.
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {
        { "https://example.org/a?b=1&c=2", true },
        { "HTTP://example.org/", true },
        { "mailto:someone@example.org?subject=Hi", true },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "example.org", false },
        { "https://example.org/a b", false },
        { "https://example.org/\n--help", false },
        { "--help", false },
        { "", false },
    };
    for (const auto& c : cases)
    {
        // The list is emptied and the log capture is new for every case, so the 0 or 1 expected
        // below counts this URL alone.
        opened.clear();
        HarnessLogCapture log;
        Application::OpenURL(ManagedText(c.url));
        EXPECT_EQ(opened, c.opened ? std::vector<std::string> { c.url } : std::vector<std::string>()) << c.url;
        EXPECT_EQ(log.CountContaining("only http, https and mailto URLs are opened"), c.opened ? 0 : 1) << c.url;
    }
}

TEST_F(ScriptOpenURLTest, ANullURLIsRefusedLikeAnEmptyOne)
{
    HarnessLogCapture log;
    Application::OpenURL(nullptr);
    EXPECT_TRUE(opened.empty());
    // The null appears in the message as an empty text between the quotes.
    EXPECT_EQ(log.CountContaining("Not opening '': only http, https and mailto URLs are opened"), 1);
}

// This is a plain test without the fixture, so no opener is installed.
TEST(ScriptOpenURLHeadless, WithoutADesktopTheURLIsLoggedAndNotOpened)
{
    HarnessLogCapture log;
    Application::OpenURL(ManagedText("https://example.org/help"));
    EXPECT_EQ(log.CountContaining("Opening 'https://example.org/help': no desktop to open it on (headless)"), 1);
}

TEST(ScriptReachability, TheScriptsReadTheMachinesInterfaces)
{
    const int32_t reachability = Application::get_internetReachability();
    EXPECT_EQ(reachability, static_cast<int32_t>(GetInternetReachability()));
    // The scripts see the native value as a plain number; on this platform 0 and 2 are the
    // accepted answers.
    EXPECT_TRUE(reachability == 0 || reachability == 2) << reachability;
}

TEST(ScriptHash128Text, TheBytesOfTheWordsInMemoryOrderAsLowerCaseHex)
{
    // Each 32-bit word is written lowest byte first with its leading zeros: 0xabcdef12 becomes
    // 12efcdab and 0x80 becomes 80000000, which always makes 32 digits for the four words.
    const struct
    {
        QuorlEngine::Hash128 hash;
        const char* text;
    } cases[] = {
        { { 1, 0, 0, 0 }, "01000000000000000000000000000000" },
        { { 0x04030201u, 0x08070605u, 0x0c0b0a09u, 0x100f0e0du }, "0102030405060708090a0b0c0d0e0f10" },
        { { 0xffffffffu, 0, 0xabcdef12u, 0x80u }, "ffffffff0000000012efcdab80000000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vaxo::StringToUtf8(c.hash.ToString()), c.text);
}

VArrayOf<VObject*>* Arguments(std::vector<VObject*> values)
{
    VArrayOf<VObject*>* array = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        VArrayElements<VObject*>(array)[i] = values[i];
    return array;
}

// An integer must be boxed before it can sit in an object array beside strings.
VObject* BoxedInt(int32_t value) { return Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &value); }

TEST(ScriptDebugLogFormat, TheArgumentsAreFormattedIntoOneMessage)
{
    HarnessLogCapture log;
    // The first argument is used twice, the second time padded to three digits: 7 becomes 007. In
    // the next call the doubled braces stand for single ones, so {{0}} is no placeholder.
    Debug::LogFormat(ManagedText("{0} of {1}, {0:D3}"), Arguments({ BoxedInt(7), ManagedText("eight") }));
    Debug::LogFormat(nullptr, ManagedText("no arguments {{0}}"), Arguments({}));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "7 of eight, 007");
    EXPECT_EQ(log.Lines()[0].type, kLogTypeLog);
    EXPECT_EQ(log.Lines()[1].text, "no arguments {0}");
}

TEST(ScriptDebugLogFormat, AFormatThatDoesNotFitRaisesBeforeAnythingIsLogged)
{
    HarnessLogCapture log;
    // The format asks for index 2 with one argument given. Calling rfind with position 0 looks
    // just at the start of the text, so a result of 0 means it begins with the exception's type.
    EXPECT_EQ(RaisedBy([] { Debug::LogFormat(ManagedText("{2}"), Arguments({ BoxedInt(1) })); }).rfind("System.FormatException", 0), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ScriptDebugLogException, TheExceptionIsLoggedAsAnExceptionPastTheLoggersFilter)
{
    HarnessLogCapture log;
    auto* logger = static_cast<QuorlEngine::ScriptLogger*>(Debug::get_logger());
    // The filter is set to errors, and both exceptions must still be logged.
    logger->set_filterLogType(QuorlEngine::LogType::Error);
    auto* raised = static_cast<VException*>(Vaxo::NewCoreException("InvalidOperationException", "the save file is locked"));
    Debug::LogException(raised);
    Debug::LogException(raised, nullptr);
    // The logger is shared, so its filter is restored before the assertions: a failing ASSERT
    // leaves the test at once and would skip the restoring.
    logger->set_filterLogType(QuorlEngine::LogType::Log);
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const CapturedLine& line : log.Lines())
    {
        EXPECT_EQ(line.text, "System.InvalidOperationException: the save file is locked");
        EXPECT_EQ(line.type, kLogTypeException);
    }
}

TEST(ScriptDebugLogException, ANullExceptionRaisesArgumentNull)
{
    HarnessLogCapture log;
    EXPECT_EQ(RaisedBy([] { Debug::LogException(nullptr); }).rfind("System.ArgumentNullException", 0), 0u);
    EXPECT_TRUE(log.Lines().empty());
}
}
