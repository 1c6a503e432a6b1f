#include "Runtime/Core/Strings/FormatToLabelledString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

LabelledString FormatToLabelledString(const char* format, ...)
{
    char buffer[kFormatToLabelledStringMaxLength + 1];
    va_list arguments;
    va_start(arguments, format);
    int written = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);

    LabelledString result(kMemTempAlloc);
    size_t length = written < 0 ? 0 : std::min(static_cast<size_t>(written), kFormatToLabelledStringMaxLength);
    result.Assign(buffer, length);
    return result;
}
