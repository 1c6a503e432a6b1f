#pragma once
#include <string>

#include "Platform/Vaxo/VaxoObject.h"

// Composite formatting (String.Format, StringBuilder.AppendFormat) and String.Concat of objects:
// "{index[,alignment][:format]}" takes the argument's text, padded to the alignment's width (on
// the left when positive, on the right when negative); numbers take the format (VaxoNumberFormat.h),
// other objects their ToString. "{{" and "}}" are literal braces. A malformed format or an index
// past the arguments raises System.FormatException; a null argument formats as the empty string.
namespace Vaxo
{
VString* FormatString(VString* format, VArray* args);
void AppendFormat(std::u16string& out, VString* format, VArray* args);
// The object's text under a format; an empty format is its ToString.
VString* FormatObject(VObject* value, const std::u16string& format);
VString* ConcatObjects(VObject* a, VObject* b);
}
