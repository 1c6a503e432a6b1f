#pragma once
#include <string>

#include "Platform/Vaxo/VaxoCoreTypes.h"

// DateTime.ToString(format) in the invariant culture. One character is a standard format (d D f
// F g G M m o O r R s t T u U Y y; r, R and u show UTC, U the universal time); longer formats
// are custom: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh H HH, m mm, s ss, f to fffffff,
// F to FFFFFFF (trailing zeros dropped), t tt, K, z zz zzz, ':' and '/', quoted text, '\' and '%'.
// An unknown standard format, an open quote or a trailing '\' raise System.FormatException.
VString* FormatDateTime(VDateTime value, const std::u16string& format);
