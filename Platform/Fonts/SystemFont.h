#pragma once
#include <cstddef>
#include <string>

// An installed font found by family and style. All texts empty and both flags false when nothing
// was found.
struct SystemFontInfo
{
    std::string fontName;   // the PostScript name, "DejaVuSans-Bold"
    std::string familyName; // "DejaVu Sans"
    std::string styleName;  // "Bold"
    std::string path;       // the font file; empty when longer than kMaxSystemFontPathLength
    bool bold = false;
    bool italic = false;
};

const size_t kMaxSystemFontPathLength = 255;

// The installed font of the family closest to the asked style. Only the family must match
// (compared ignoring case); the style is a preference. Safe on any thread.
SystemFontInfo FindSystemFont(const char* familyName, bool bold, bool italic);
