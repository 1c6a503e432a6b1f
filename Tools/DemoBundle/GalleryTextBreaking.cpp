/*
 * Wraps gallery text by counting characters instead of measuring glyphs: a pixel width becomes a
 * character budget, which then limits each line.
 */
#include "Tools/DemoBundle/GalleryTextBreaking.h"

#include <algorithm>

size_t Demo::GalleryCharactersIn(float width, float fontSize)
{
    // At size 16, 320 pixels give 320 / 9, cut to 35; the floor of 1 covers very narrow widths.
    return static_cast<size_t>(std::max(1.0f, width / (kGalleryCharacterWidth * fontSize / kGalleryFontSize)));
}

std::string Demo::BreakLines(std::string_view text, size_t most)
{
    std::string broken;
    size_t lineLength = 0;
    size_t at = 0;
    while (at <= text.size())
    {
        const size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string_view word = text.substr(at, end - at);
        // The 1 is the joining space: with most = 5, "ab cd ef" becomes "ab cd", then "ef".
        if (lineLength > 0 && lineLength + 1 + word.size() > most)
        {
            broken += '\n';
            lineLength = 0;
        }
        else if (lineLength > 0)
        {
            broken += ' ';
            ++lineLength;
        }
        broken += word;
        lineLength += word.size();
        if (end < text.size() && text[end] == '\n')
        {
            broken += '\n';
            lineLength = 0;
        }
        at = end + 1;
    }
    return broken;
}
