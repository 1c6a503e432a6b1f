/*
 * Sends hand-made SDL key events to HardwareKeyboard and compares what a script journals about
 * Escape in the frames that follow. The fixture links the keyboard to the shell's forwarder and
 * puts the journaling script on an object named Back. Expected entries hold absolute frame
 * numbers, so a test has to build them before it steps a frame. The last test needs no scene and
 * checks the key codes alone.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "Classes/UI/HardwareKeys.h"
#include "Platform/App/HardwareKeyboard.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

using namespace scenetests;

// The desktop's keyboard as the application hears it: an SDL key event goes through the hardware
// keyboard to the shell's forwarder, and a script reads the key through Input in the next frame.
namespace
{
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

class ScriptKeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HardwareKeyboard::SetKeyHandler(&ForwardHardwareKey);
        m_Owner = QuorlEngine::GameObject::New(ManagedText("Back"));
        m_Owner->AddComponent(QuorlEngine::TypeOf<scenescripts::BackKeyScript>());
        // This frame lets the new script run its first callbacks; the journal is emptied
        // afterwards so that a test sees its own entries alone.
        StepFrame();
        ClearJournal();
    }
    void TearDown() override
    {
        // A test may end with Escape still held, as the repeat test does. The release has to go
        // out while the handler is still set, and the frame below consumes it.
        HardwareKeyboard::HandleEvent(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
        HardwareKeyboard::SetKeyHandler(nullptr);
        QuorlEngine::Object::DestroyImmediate(m_Owner);
        StepFrame();
        ClearJournal();
    }

    // The frame after this one, as scripts count it, plus the offset.
    static std::string Frame(const char* reading, int offset)
    {
        // The count is read at the time of the call: at frame 50, Frame("up", 4) gives "Escape up
        // at frame 54".
        return FormatString("Escape %s at frame %d", reading, QuorlEngine::Time::get_frameCount() + offset);
    }

    QuorlEngine::GameObject* m_Owner = nullptr;
};

TEST_F(ScriptKeyboardTest, AnEscapePressReadsAsDownForExactlyOneFrameAndItsReleaseAsUpForOne)
{
    // The release follows three stepped frames, so it is read in the fourth. A fifth frame is
    // stepped to show that "up" does not come twice.
    const std::vector<std::string> expected = { Frame("down", 1), Frame("held", 1), Frame("held", 2), Frame("held", 3), Frame("up", 4) };
    EXPECT_TRUE(HardwareKeyboard::HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE)));
    StepFrames(3);
    EXPECT_TRUE(HardwareKeyboard::HandleEvent(KeyEvent(SDL_KEYUP, SDLK_ESCAPE)));
    StepFrames(2);
    EXPECT_EQ(EventsOf("Back"), expected);
}

TEST_F(ScriptKeyboardTest, TheRepeatsOfAHeldKeyAreNoNewPresses)
{
    const std::vector<std::string> expected = { Frame("down", 1), Frame("held", 1), Frame("held", 2) };
    HardwareKeyboard::HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    StepFrame();
    HardwareKeyboard::HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, 1));
    StepFrame();
    EXPECT_EQ(EventsOf("Back"), expected);
}

TEST_F(ScriptKeyboardTest, APressAndAReleaseBetweenTwoFramesReadAsDownHeldAndUpInTheNext)
{
    // Both events precede the next frame, and neither may swallow the other. The second frame
    // stepped must add nothing.
    const std::vector<std::string> expected = { Frame("down", 1), Frame("held", 1), Frame("up", 1) };
    HardwareKeyboard::HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    HardwareKeyboard::HandleEvent(KeyEvent(SDL_KEYUP, SDLK_ESCAPE));
    StepFrames(2);
    EXPECT_EQ(EventsOf("Back"), expected);
}

TEST(ScriptKeyboardCodes, SdlKeysTakeTheCodesOfTheEngineNames)
{
    // Code 0 means that the engine has no code for the key. F1 to F15 form one run: 282 + 14 =
    // 296.
    const struct
    {
        SDL_Keycode key;
        int code;
    } cases[] = {
        { SDLK_ESCAPE, 27 }, { SDLK_BACKSPACE, 8 }, { SDLK_RETURN, 13 }, { SDLK_SPACE, 32 },  { SDLK_a, 97 },       { SDLK_z, 122 },
        { SDLK_1, 49 },      { SDLK_DELETE, 127 },  { SDLK_KP_0, 256 },  { SDLK_KP_ENTER, 271 }, { SDLK_UP, 273 }, { SDLK_PAGEDOWN, 281 },
        { SDLK_F1, 282 },    { SDLK_F15, 296 },     { SDLK_LSHIFT, 304 }, { SDLK_RALT, 307 },  { SDLK_PAUSE, 19 },   { SDLK_MENU, 319 },
        // The engine's table has no "%" and no volume keys.
        { SDLK_PERCENT, 0 }, { SDLK_VOLUMEUP, 0 },  { SDLK_UNKNOWN, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngineKeyCodeForSdlKey(c.key), c.code) << c.key;
}
}
