#pragma once
#include "Runtime/Core/Strings/LabelledString.h"

// printf-style formatting into a LabelledString on the temporary label. Output longer than
// kFormatToLabelledStringMaxLength characters is cut there.
inline constexpr size_t kFormatToLabelledStringMaxLength = 10239;

LabelledString FormatToLabelledString(const char* format, ...) __attribute__((format(printf, 1, 2)));
