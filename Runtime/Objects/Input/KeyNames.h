#pragma once
#include <cstdint>
#include <string_view>

// Key codes 0 to 569 (0: no key) and their names ("space", "left shift", "mouse 0",
// "joystick 2 button 5", ...).
inline constexpr int32_t kKeyCodeCount = 570;
inline constexpr int32_t kKeyCodeMouse0 = 323;
inline constexpr int32_t kMouseButtonCount = 7;

// The key's name; empty for codes without a key and outside the table.
std::string_view KeyCodeToString(int32_t code);
// The code of an exact, case-sensitive name; 0 for an empty or unknown name, and before the
// name map is built.
int32_t StringToKeyCode(std::string_view name);

// The name-to-code map: built by the input manager's class set-up, freed by its clean-up.
void BuildKeyNameMap();
void FreeKeyNameMap();
