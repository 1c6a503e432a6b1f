#pragma once
#include <cstdint>
#include <string>

namespace QuorlEngine
{
// The keys as scripts name them; the values are the input manager's key codes (0 to 569). Ranges of
// numbered keys list their first member here; the script enumeration names every one.
enum class KeyCode : int32_t
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Clear = 12,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    A = 97,
    Delete = 127,
    World0 = 160,
    Keypad0 = 256,
    KeypadPeriod = 266,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    Numlock = 300,
    Mouse0 = 323,
    JoystickButton0 = 330,
    Joystick1Button0 = 350,
};

// The member's name ("Escape", "Alpha1", "Joystick2Button5"); the number for a code without one.
std::string KeyCodeName(KeyCode code);

void RegisterKeyCodeEnum(const char* image);
}
