#pragma once
#include <cstdint>

#include "Runtime/Text/TextFormat.h"

// Reads the rich-text tags of a UTF-16 text: <b>, <i>, <color=...>, <size=...>, <material=...>
// and <quad ...>, each change at the position of its '<'. Badly nested tags give no changes at
// all: the text is then shown as written.
TextFormatChanges ParseRichTextTags(const uint16_t* text, int32_t length);
