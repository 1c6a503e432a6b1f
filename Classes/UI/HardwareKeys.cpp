#include "Classes/UI/HardwareKeys.h"

#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
struct NamedKey
{
    SDL_Keycode key;
    const char* name;
};

// The keys not named by their own printable character.
constexpr NamedKey kNamedKeys[] = {
    { SDLK_BACKSPACE, "backspace" },   { SDLK_TAB, "tab" },
    { SDLK_CLEAR, "clear" },           { SDLK_RETURN, "return" },
    { SDLK_PAUSE, "pause" },           { SDLK_ESCAPE, "escape" },
    { SDLK_SPACE, "space" },           { SDLK_DELETE, "delete" },
    { SDLK_KP_0, "[0]" },              { SDLK_KP_1, "[1]" },
    { SDLK_KP_2, "[2]" },              { SDLK_KP_3, "[3]" },
    { SDLK_KP_4, "[4]" },              { SDLK_KP_5, "[5]" },
    { SDLK_KP_6, "[6]" },              { SDLK_KP_7, "[7]" },
    { SDLK_KP_8, "[8]" },              { SDLK_KP_9, "[9]" },
    { SDLK_KP_PERIOD, "[.]" },         { SDLK_KP_DIVIDE, "[/]" },
    { SDLK_KP_MULTIPLY, "[*]" },       { SDLK_KP_MINUS, "[-]" },
    { SDLK_KP_PLUS, "[+]" },           { SDLK_KP_ENTER, "enter" },
    { SDLK_KP_EQUALS, "equals" },      { SDLK_UP, "up" },
    { SDLK_DOWN, "down" },             { SDLK_RIGHT, "right" },
    { SDLK_LEFT, "left" },             { SDLK_INSERT, "insert" },
    { SDLK_HOME, "home" },             { SDLK_END, "end" },
    { SDLK_PAGEUP, "page up" },        { SDLK_PAGEDOWN, "page down" },
    { SDLK_F1, "f1" },                 { SDLK_F2, "f2" },
    { SDLK_F3, "f3" },                 { SDLK_F4, "f4" },
    { SDLK_F5, "f5" },                 { SDLK_F6, "f6" },
    { SDLK_F7, "f7" },                 { SDLK_F8, "f8" },
    { SDLK_F9, "f9" },                 { SDLK_F10, "f10" },
    { SDLK_F11, "f11" },               { SDLK_F12, "f12" },
    { SDLK_F13, "f13" },               { SDLK_F14, "f14" },
    { SDLK_F15, "f15" },               { SDLK_NUMLOCKCLEAR, "numlock" },
    { SDLK_CAPSLOCK, "caps lock" },    { SDLK_SCROLLLOCK, "scroll lock" },
    { SDLK_RSHIFT, "right shift" },    { SDLK_LSHIFT, "left shift" },
    { SDLK_RCTRL, "right ctrl" },      { SDLK_LCTRL, "left ctrl" },
    { SDLK_RALT, "right alt" },        { SDLK_LALT, "left alt" },
    { SDLK_RGUI, "right cmd" },        { SDLK_LGUI, "left cmd" },
    { SDLK_MODE, "alt gr" },           { SDLK_HELP, "help" },
    { SDLK_PRINTSCREEN, "print screen" }, { SDLK_SYSREQ, "sys req" },
    { SDLK_MENU, "menu" },             { SDLK_POWER, "power" },
    { SDLK_UNDO, "undo" },
};
}

int EngineKeyCodeForSdlKey(SDL_Keycode key)
{
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key)
            return ShellGetKeyCodeForName(named.name);
    // SDL names a printable key by its unshifted character, as the engine does.
    if (key > ' ' && key < 0x7f)
    {
        const char name[] = { static_cast<char>(key), '\0' };
        return ShellGetKeyCodeForName(name);
    }
    return 0;
}

void ForwardHardwareKey(SDL_Keycode key, bool down)
{
    ShellSetKeyState(EngineKeyCodeForSdlKey(key), down);
}
