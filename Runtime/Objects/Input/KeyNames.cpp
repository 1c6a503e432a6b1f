/*
 * Translates key codes to names and back. A table indexed by code is filled once, on first use,
 * and answers code-to-name lookups directly. BuildKeyNameMap derives the reverse map from that
 * table, and name lookups give 0 until it has run and again after FreeKeyNameMap.
 */
#include "Runtime/Objects/Input/KeyNames.h"

#include <array>
#include <cstdio>
#include <map>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"

namespace
{
using KeyNameTable = std::array<EngineString, kKeyCodeCount>;
using CodesByName = std::map<EngineString, int32_t, std::less<>, LabelledAllocator<std::pair<const EngineString, int32_t>, kMemInput>>;

// Names consecutive codes in list order: a list starting at 273 gives "up" 273 and "down" 274. The
// caller keeps the run inside the table, as the index is not checked.
void NameRange(KeyNameTable& names, int32_t first, std::initializer_list<const char*> list)
{
    for (const char* name : list)
        names[first++] = name;
}

// "<prefix><first number>" upward for count codes from firstCode.
void NumberedRange(KeyNameTable& names, int32_t firstCode, int32_t count, const char* format, int32_t firstNumber)
{
    // The longest name made here, "joystick 11 button 19", needs 22 bytes with its terminator.
    char name[32];
    for (int32_t i = 0; i < count; ++i)
    {
        std::snprintf(name, sizeof(name), format, firstNumber + i);
        names[firstCode + i] = name;
    }
}

KeyNameTable MakeKeyNameTable()
{
    KeyNameTable names;
    NameRange(names, 8, {"backspace", "tab"});
    NameRange(names, 12, {"clear", "return"});
    names[19] = "pause";
    names[27] = "escape";
    names[32] = "space";
    // Printable ASCII keys are named by their own character ("%" has no key).
    for (int32_t code = 33; code <= 64; ++code)
    {
        if (code != 37)
            names[code] = EngineString(1, static_cast<char>(code));
    }
    // Codes 65 to 90 stay unnamed, so letter keys go by their lower-case character: "a" is 97.
    for (int32_t code = 91; code <= 122; ++code)
        names[code] = EngineString(1, static_cast<char>(code));
    names[127] = "delete";
    NumberedRange(names, 160, 96, "world %d", 0);
    NumberedRange(names, 256, 10, "[%d]", 0);
    NameRange(names, 266, {"[.]", "[/]", "[*]", "[-]", "[+]", "enter", "equals"});
    NameRange(names, 273, {"up", "down", "right", "left", "insert", "home", "end", "page up", "page down"});
    NumberedRange(names, 282, 15, "f%d", 1);
    NameRange(names, 300, {"numlock", "caps lock", "scroll lock", "right shift", "left shift", "right ctrl",
                           "left ctrl", "right alt", "left alt", "right cmd", "left cmd", "left super",
                           "right super", "alt gr"});
    NameRange(names, 314, {"compose", "help", "print screen", "sys req", "break", "menu", "power", "euro", "undo"});
    NumberedRange(names, kKeyCodeMouse0, kMouseButtonCount, "mouse %d", 0);
    NumberedRange(names, 330, 20, "joystick button %d", 0);
    // Each joystick takes 20 codes: joystick 2 starts at 370, so its button 5 is 375, and joystick
    // 11 ends at 569, the last code of the table.
    for (int32_t joystick = 1; joystick <= 11; ++joystick)
    {
        char format[32];
        // The doubled percent sign comes out as "%d", which NumberedRange then fills with the
        // button number.
        std::snprintf(format, sizeof(format), "joystick %d button %%d", joystick);
        NumberedRange(names, 350 + 20 * (joystick - 1), 20, format, 0);
    }
    return names;
}

const KeyNameTable& KeyNames()
{
    // Never changed or freed while the program runs, so the views KeyCodeToString returns stay
    // valid.
    static const KeyNameTable table = MakeKeyNameTable();
    return table;
}

CodesByName* s_CodesByName = nullptr;
}

std::string_view KeyCodeToString(int32_t code)
{
    if (code < 0 || code >= kKeyCodeCount)
        return {};
    return KeyNames()[code].view();
}

int32_t StringToKeyCode(std::string_view name)
{
    if (name.empty() || s_CodesByName == nullptr)
        return 0;
    // The map's transparent std::less<> compares the view with the stored names directly, without
    // building a temporary key.
    const auto found = s_CodesByName->find(name);
    return found != s_CodesByName->end() ? found->second : 0;
}

void BuildKeyNameMap()
{
    // A repeated build replaces the earlier map instead of leaking it.
    FreeKeyNameMap();
    s_CodesByName = QUORL_NEW(CodesByName, kMemInput);
    const KeyNameTable& names = KeyNames();
    for (int32_t code = 0; code < kKeyCodeCount; ++code)
    {
        // Unnamed codes get no entry; if two codes shared a name, emplace would keep the lower
        // one.
        if (!names[code].empty())
            s_CodesByName->emplace(names[code], code);
    }
}

void FreeKeyNameMap()
{
    QUORL_DELETE(s_CodesByName, kMemInput);
    // Null marks the map as absent, which StringToKeyCode tests.
    s_CodesByName = nullptr;
}
