#pragma once
#include "Platform/Vaxo/VaxoObject.h"

// String.Format and String.Concat of objects: "{n}" takes the n-th argument's ToString, "{{" and
// "}}" are literal braces. A malformed format or an index past the arguments raises
// System.FormatException; a null argument formats as the empty string.
namespace Vaxo
{
VString* FormatString(VString* format, VArray* args);
VString* ConcatObjects(VObject* a, VObject* b);
}
