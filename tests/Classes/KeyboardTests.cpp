/*
 * Checks the keyboard at three levels: the emoji test on plain strings, the KeyboardDelegate
 * singleton driven directly, and the demo player fed with SDL events. The direct tests set the
 * parameters, call Show, type into the input view and read the state back. The player tests push
 * events at the end of one frame and read the result at the end of a later one, because the events
 * wait in SDL's queue until the player handles them. What they read is copied to locals and
 * compared after the run.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Classes/UI/Keyboard.h"
#include "Platform/App/SdlLibrary.h"
#include "Platform/App/UIKeyboard.h"
#include "Platform/App/UIScreen.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/TouchScreenKeyboard.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
TEST(KeyboardTest, ReplacementsHoldingAnEmojiAreRefused)
{
    struct Case
    {
        const char* text;
        bool emoji;
    };
    // Accented letters must pass in both forms, precomposed and combining, while one emoji
    // anywhere is enough: the "abc" row has plain text before it and still counts.
    const Case cases[] = {
        {"\xF0\x9F\x98\x80", true},      // U+1F600, a surrogate pair in the emoji planes
        {"\xE2\x9D\xA4", true},          // U+2764, one unit in U+2100-U+27FF
        {"1\xE2\x83\xA3", true},         // "1" with the enclosing keycap
        {"\xC3\xA9", false},             // U+00E9
        {"abc \xF0\x9D\x90\x80", true},  // U+1D400 starts the emoji range
        {"e\xCC\x81", false},            // e with a combining acute accent
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContainsEmoji(c.text), c.emoji) << c.text;
}

// Gives each test its own delegate, so text and the done or cancelled state of one test can't
// reach the next.
class KeyboardDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override { KeyboardDelegate::Initialize(); }
    void TearDown() override
    {
        // Hide goes through the instance, so it has to come before Destroy. It also covers a test
        // that ended early with the keyboard still shown.
        KeyboardDelegate::Instance().Hide();
        KeyboardDelegate::Destroy();
        // One test turns this on; left on, it would change the input view and return key in the
        // tests after it.
        KeyboardDelegate::SetInputHidden(false);
    }
};

TEST_F(KeyboardDelegateTest, ShownInputCoversTheKeyboardAndCancelGivesBackTheInitialText)
{
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    KeyboardParams params;
    // The initial text has two uses: typing continues after it, and Cancel returns to it.
    params.text = "start";
    keyboard.SetKeyboardParams(params);
    keyboard.Show();
    EXPECT_TRUE(keyboard.IsActive());
    EXPECT_TRUE(keyboard.GetTextField().IsFirstResponder());
    const CGSize screen = UIScreen::MainScreen().GetBounds().size;
    const CGRect band = UIKeyboard::FrameForWindow(screen);
    const CGRect area = keyboard.QueryArea();
    // The toolbar sits on the keyboard: the area runs from its top to the screen's bottom.
    EXPECT_EQ(area.origin.y, band.origin.y - 40.0f);
    EXPECT_EQ(area.size.height, band.size.height + 40.0f);
    // The width follows the screen less a fixed 154 points, so a screen 320 points wide would
    // leave a field of 166.
    EXPECT_EQ(keyboard.GetTextField().GetFrame().size.width, screen.width - 154.0f);

    keyboard.GetTextField().InsertText(" typed");
    // The emoji is refused without an error and without touching the text already there, so "
    // typed" stays and nothing follows it.
    keyboard.GetTextField().InsertText("\xF0\x9F\x98\x80");
    EXPECT_EQ(keyboard.GetText(), "start typed");
    keyboard.GetTextField().EscapeKeyPressed(); // the toolbar's Cancel
    // Cancelling also sets done, so done alone does not mean that the text was accepted; a caller
    // has to ask for both.
    EXPECT_TRUE(keyboard.IsCanceled());
    EXPECT_TRUE(keyboard.IsDone());
    EXPECT_FALSE(keyboard.IsActive());
    EXPECT_EQ(keyboard.GetText(), "start");
    EXPECT_EQ(keyboard.QueryArea().size.height, 0.0f) << "the hidden keyboard covers nothing";
}

TEST_F(KeyboardDelegateTest, HidingTheInputKeepsItOnlyForNumberPadsAndMakesReturnDone)
{
    // Hiding is only a request: the delegate decides at each Show whether the keyboard type allows
    // it, which is why IsInputHidden can be false with this set.
    KeyboardDelegate::SetInputHidden(true);
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    struct Case
    {
        int64_t keyboardType;
        bool hidden;
    };
    // Hidden and visible types alternate, so a Show that kept the previous round's state would
    // fail on the next row.
    for (const Case c : {Case{0, true}, Case{4, false}, Case{7, true}, Case{5, false}})
    {
        SCOPED_TRACE(c.keyboardType);
        KeyboardParams params;
        params.keyboardType = c.keyboardType;
        keyboard.SetKeyboardParams(params);
        keyboard.Show();
        EXPECT_EQ(keyboard.IsInputHidden(), c.hidden);
        EXPECT_EQ(keyboard.GetTextField().GetTraits().returnKeyType, c.hidden ? 9 : 0);
        EXPECT_EQ(keyboard.GetEditView()->IsHidden(), c.hidden);
        if (c.hidden)
        {
            // Only the keyboard's own rectangle counts while the input is hidden.
            EXPECT_EQ(keyboard.QueryArea().origin.y, UIKeyboard::FrameForWindow(UIScreen::MainScreen().GetBounds().size).origin.y);
        }
        // Return finishes a single-line request with the input hidden or visible, so every round
        // also leaves the delegate finished before the next parameters are set.
        keyboard.GetTextField().ReturnKeyPressed();
        EXPECT_TRUE(keyboard.IsDone());
    }
}

TEST_F(KeyboardDelegateTest, AMultiLineRequestTypesLineBreaksAndTheAutocapitalisationFollowsTheType)
{
    KeyboardDelegate& keyboard = KeyboardDelegate::Instance();
    KeyboardParams params;
    params.multiline = true;
    params.keyboardType = 3;
    keyboard.SetKeyboardParams(params);
    keyboard.Show();
    // A multi-line request swaps the text field for the text view, so typing has to go to that
    // view from here on.
    EXPECT_EQ(keyboard.GetInputView(), &keyboard.GetTextView());
    EXPECT_EQ(keyboard.GetTextView().GetTraits().autocapitalizationType, 0);
    keyboard.GetTextView().InsertText("one");
    keyboard.GetTextView().ReturnKeyPressed();
    keyboard.GetTextView().InsertText("tw\xC3\xA9");
    // Deleting takes a whole character, not a byte: the last letter is the two bytes C3 A9, and
    // both go, leaving "tw".
    keyboard.GetTextView().DeleteBackward();
    EXPECT_EQ(keyboard.GetText(), "one\ntw");
    ASSERT_NE(keyboard.GetTextView().GetInputAccessoryView(), nullptr);
    // Return only adds a line break in this view, so the request is ended through Escape, which
    // cancels here as it does in the text field.
    keyboard.GetTextView().EscapeKeyPressed();
    EXPECT_TRUE(keyboard.IsCanceled());
}

void PushText(const char* text)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event was zeroed and the last byte is left out of the copy, so the text is always
    // terminated. Longer text is cut at that size, possibly inside a UTF-8 character, so keep the
    // strings short.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    // SDL copies the event into its queue, so the local one may go out of scope.
    Sdl().SDL_PushEvent(&event);
}

// Queues a key press without a release; only the key symbol is filled in, so scancode and
// modifiers stay zero.
void PushKey(SDL_Keycode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    Sdl().SDL_PushEvent(&event);
}

// The running player's keyboard takes typed text from the window system and finishes with Return.
TEST(KeyboardPlayerTest, TypedTextReachesTheKeyboardOfTheRunningPlayer)
{
    std::string text;
    bool done = false;
    DemoPlayerRun run;
    run.frames = 5;
    run.onFrame = [&](int frame) {
        KeyboardDelegate* keyboard = KeyboardDelegate::InstanceIfExists();
        // A failed ASSERT returns from this callback only; the player still runs its remaining
        // frames and the test goes on to the checks after it.
        ASSERT_NE(keyboard, nullptr);
        if (frame == 2)
        {
            keyboard->SetKeyboardParams(KeyboardParams{});
            ShellShowKeyboard();
            PushText("ol\xC3\xA9");
            PushKey(SDLK_o); // a letter key while typing does not turn the device
            // Events leave the queue in the order they were pushed, so the text is in before
            // Return finishes the input.
            PushKey(SDLK_RETURN);
        }
        // Frame 3 lies between pushing and reading, which gives the player a whole frame to handle
        // the queue.
        if (frame == 4)
        {
            text = keyboard->GetText();
            done = keyboard->IsDone();
        }
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_EQ(text, "ol\xC3\xA9");
    EXPECT_TRUE(done);
}

// A script opens the keyboard with its own settings and reads back what was typed: the window
// system's text input types into it, Return finishes it, and Cancel gives back the initial text.
TEST(KeyboardPlayerTest, AScriptOpensTheKeyboardAndReadsWhatWasTypedUntilItIsDone)
{
    using QuorlEngine::TouchScreenKeyboard;
    // A snapshot of the keyboard at one frame. The getters answer for the moment of the call, so
    // the values are copied rather than asked for after the run.
    struct Reading
    {
        std::string text;
        bool active = false;
        bool done = false;
        bool canceled = false;
        float areaHeight = 0.0f;
    };
    Reading typing, finished, cancelled;
    UITextInputTraits traits;
    TouchScreenKeyboard* keyboard = nullptr;
    // Captures the pointer by reference, so it reads whichever keyboard was opened last. The area
    // is static and belongs to no particular keyboard object.
    auto read = [&keyboard] {
        return Reading{Vaxo::StringToUtf8(keyboard->get_text()), keyboard->get_active(), keyboard->get_done(), keyboard->get_wasCanceled(),
                       TouchScreenKeyboard::get_area().height};
    };
    DemoPlayerRun run;
    run.frames = 8;
    run.onFrame = [&](int frame) {
        if (frame == 2)
        {
            keyboard = TouchScreenKeyboard::Open(Vaxo::NewStringUtf8("Name: "), QuorlEngine::TouchScreenKeyboardType::EmailAddress, false, false, true,
                                                 false, Vaxo::NewStringUtf8("your name"));
            // Open takes effect at once, so the traits can be read in the same frame; the second
            // Open below uses other settings and would replace them.
            traits = KeyboardDelegate::Instance().GetTextField().GetTraits();
            PushText("Ann");
        }
        if (frame == 3)
        {
            // Read before Return is queued, so this shows the keyboard still active, with "Ann"
            // added after the initial "Name: ".
            typing = read();
            PushKey(SDLK_RETURN);
        }
        if (frame == 4)
        {
            // The first keyboard has to be read before the next line points `keyboard` at the
            // second.
            finished = read();
            keyboard = TouchScreenKeyboard::Open(Vaxo::NewStringUtf8("keep"));
            PushText(" this");
            // Without the cancel the text would be "keep this"; Escape, queued after the typing,
            // brings back "keep".
            PushKey(SDLK_ESCAPE);
        }
        if (frame == 6)
            cancelled = read();
    };
    ASSERT_EQ(run.Run(), 0);
    EXPECT_TRUE(traits.secureTextEntry);
    EXPECT_EQ(traits.keyboardType, 7);
    EXPECT_EQ(traits.autocorrectionType, 1) << "no autocorrection";
    EXPECT_EQ(typing.text, "Name: Ann");
    EXPECT_TRUE(typing.active);
    EXPECT_FALSE(typing.done);
    EXPECT_GT(typing.areaHeight, 0.0f) << "the shown keyboard covers part of the screen";
    EXPECT_EQ(finished.text, "Name: Ann");
    EXPECT_TRUE(finished.done);
    EXPECT_FALSE(finished.canceled);
    EXPECT_EQ(cancelled.text, "keep");
    EXPECT_TRUE(cancelled.canceled);
    EXPECT_EQ(cancelled.areaHeight, 0.0f);
}
}
