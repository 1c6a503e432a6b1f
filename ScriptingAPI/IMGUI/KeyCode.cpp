/*
 * Builds one table of key names and codes and serves both directions of use from it: KeyCodeName
 * searches it for a code, and RegisterKeyCodeEnum feeds it whole to the script enumeration. The
 * table is put together from single keys, numbered ranges, letters and per-joystick buttons, then
 * sorted by code, which the search depends on. It is made on first use and kept in function
 * statics.
 */
#include "ScriptingAPI/IMGUI/KeyCode.h"

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
namespace
{
// One key whose name follows no pattern; the name is a literal, copied into a std::string when the
// table is built.
struct NamedKeyCode
{
    const char* name;
    int32_t code;
};

// Keys with a name of their own, in code order.
constexpr NamedKeyCode kNamedKeyCodes[] = {
    { "None", 0 }, { "Backspace", 8 }, { "Tab", 9 }, { "Clear", 12 }, { "Return", 13 }, { "Pause", 19 }, { "Escape", 27 },
    { "Space", 32 }, { "Exclaim", 33 }, { "DoubleQuote", 34 }, { "Hash", 35 }, { "Dollar", 36 }, { "Ampersand", 38 },
    { "Quote", 39 }, { "LeftParen", 40 }, { "RightParen", 41 }, { "Asterisk", 42 }, { "Plus", 43 }, { "Comma", 44 },
    { "Minus", 45 }, { "Period", 46 }, { "Slash", 47 }, { "Colon", 58 }, { "Semicolon", 59 }, { "Less", 60 },
    { "Equals", 61 }, { "Greater", 62 }, { "Question", 63 }, { "At", 64 }, { "LeftBracket", 91 }, { "Backslash", 92 },
    { "RightBracket", 93 }, { "Caret", 94 }, { "Underscore", 95 }, { "BackQuote", 96 }, { "Delete", 127 },
    { "KeypadPeriod", 266 }, { "KeypadDivide", 267 }, { "KeypadMultiply", 268 }, { "KeypadMinus", 269 },
    { "KeypadPlus", 270 }, { "KeypadEnter", 271 }, { "KeypadEquals", 272 }, { "UpArrow", 273 }, { "DownArrow", 274 },
    { "RightArrow", 275 }, { "LeftArrow", 276 }, { "Insert", 277 }, { "Home", 278 }, { "End", 279 }, { "PageUp", 280 },
    { "PageDown", 281 }, { "Numlock", 300 }, { "CapsLock", 301 }, { "ScrollLock", 302 }, { "RightShift", 303 },
    { "LeftShift", 304 }, { "RightControl", 305 }, { "LeftControl", 306 }, { "RightAlt", 307 }, { "LeftAlt", 308 },
    { "RightCommand", 309 }, { "LeftCommand", 310 }, { "LeftWindows", 311 }, { "RightWindows", 312 }, { "AltGr", 313 },
    { "Compose", 314 }, { "Help", 315 }, { "Print", 316 }, { "SysReq", 317 }, { "Break", 318 }, { "Menu", 319 },
    { "Power", 320 }, { "Euro", 321 }, { "Undo", 322 },
};

// Numbered keys: the name is the prefix and the number, counted from firstNumber.
struct NumberedKeyCodes
{
    const char* prefix;
    int32_t firstCode;
    int32_t count;
    // The number in the first member's name, which need not be 0: F starts at 1, so code 282 is F1
    // and code 296 is F15.
    int32_t firstNumber;
};

// Each range covers firstCode to firstCode + count - 1 and must stay clear of the named keys and
// the other ranges. Keypad, for example, takes 256 to 265, and KeypadPeriod follows at 266.
constexpr NumberedKeyCodes kNumberedKeyCodes[] = {
    { "Alpha", 48, 10, 0 }, { "World", 160, 96, 0 }, { "Keypad", 256, 10, 0 }, { "F", 282, 15, 1 },
    { "Mouse", 323, 7, 0 }, { "JoystickButton", 330, 20, 0 },
};

// Letters run from 97 to 122, yet their names are the capitals A to Z.
constexpr int32_t kFirstLetterCode = 97;
// Eleven joysticks of 20 buttons fill codes 350 to 569, directly after the JoystickButton range,
// which ends at 349.
constexpr int32_t kFirstNumberedJoystickCode = 350;
constexpr int32_t kNumberedJoysticks = 11;
constexpr int32_t kButtonsPerJoystick = 20;

using KeyCodeMemberList = std::vector<std::pair<const std::string*, int32_t>>;

// Every name with its code, sorted by code.
KeyCodeMemberList MakeKeyCodeMembers(std::deque<std::string>& names)
{
    KeyCodeMemberList members;
    // The list keeps pointers to the strings, so they live in a deque: adding at its end leaves
    // existing elements where they are, while a growing vector would move them and leave the
    // pointers dangling.
    auto add = [&](std::string name, int32_t code) { members.emplace_back(&names.emplace_back(std::move(name)), code); };
    for (const NamedKeyCode& key : kNamedKeyCodes)
        add(key.name, key.code);
    for (const NumberedKeyCodes& range : kNumberedKeyCodes)
    {
        for (int32_t i = 0; i < range.count; ++i)
            add(range.prefix + std::to_string(range.firstNumber + i), range.firstCode + i);
    }
    for (int32_t letter = 0; letter < 26; ++letter)
        add(std::string(1, char('A' + letter)), kFirstLetterCode + letter);
    for (int32_t joystick = 1; joystick <= kNumberedJoysticks; ++joystick)
    {
        // Joysticks count from 1 and buttons from 0: Joystick2Button5 is 350 + 20 * 1 + 5 = 375.
        for (int32_t button = 0; button < kButtonsPerJoystick; ++button)
            add("Joystick" + std::to_string(joystick) + "Button" + std::to_string(button),
                kFirstNumberedJoystickCode + kButtonsPerJoystick * (joystick - 1) + button);
    }
    // The groups above are added one after another with interleaved codes, for instance Alpha0
    // (48) after Undo (322), so the binary search in KeyCodeName needs this sort.
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return members;
}

// Built once: every registered enumeration points at these names.
const KeyCodeMemberList& KeyCodeMembers()
{
    // Declared before the list because building the list fills it; both stay alive together, as
    // the list points into these strings.
    static std::deque<std::string> s_Names;
    static const KeyCodeMemberList s_Members = MakeKeyCodeMembers(s_Names);
    return s_Members;
}
}

std::string KeyCodeName(KeyCode code)
{
    const KeyCodeMemberList& members = KeyCodeMembers();
    // Finds the first member whose code is not below the wanted one, which may be a different key.
    // For 10 it stops at Clear (12), the codes differ, and the result is "10"; for 600 it reaches
    // the end and gives "600".
    const auto found = std::lower_bound(members.begin(), members.end(), static_cast<int32_t>(code),
                                        [](const auto& member, int32_t value) { return member.second < value; });
    return found != members.end() && found->second == static_cast<int32_t>(code) ? *found->first
                                                                                 : std::to_string(static_cast<int32_t>(code));
}

void RegisterKeyCodeEnum(const char* image)
{
    auto builder = Vaxo::Enum<KeyCode>(image, "QuorlEngine", "KeyCode");
    for (const auto& [name, code] : KeyCodeMembers())
        builder.Value(name->c_str(), static_cast<KeyCode>(code));
}
}
