/*
 * Cuts a combined GLSL text into one source per shader stage by plain text search, without a
 * preprocessor. SplitGlslStages pulls the blocks of one stage marker after another out of a
 * shrinking remainder and, once all are out, puts that shared remainder in front of each stage's
 * own bodies. InsertAfterGlslHeader is independent of the split and adds text to a single source.
 * The functions keep no state and return new strings.
 */
#include "Runtime/GfxDevice/opengles/GlslStageSplitter.h"

namespace
{
constexpr std::string_view kIfdef = "#ifdef ";
constexpr std::string_view kIf = "#if";
constexpr std::string_view kEndif = "#endif";

bool IsBlockWhitespace(char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

// The position of the next "#ifdef <marker>" whose marker is followed by whitespace.
size_t FindBlockStart(std::string_view marker, std::string_view text, size_t from)
{
    for (size_t at = text.find(kIfdef, from); at != std::string_view::npos; at = text.find(kIfdef, at + 1))
    {
        // Whitespace after the marker rules out longer names: "#ifdef VERTEX_LIT" does not open a
        // VERTEX block.
        const size_t afterMarker = at + kIfdef.size() + marker.size();
        if (text.substr(at + kIfdef.size(), marker.size()) == marker && afterMarker < text.size() &&
            IsBlockWhitespace(text[afterMarker]))
            return at;
    }
    return std::string_view::npos;
}

// The position of the "#endif" that closes a block whose body starts at `from`; npos when missing.
size_t FindBlockEnd(std::string_view text, size_t from)
{
    int depth = 1;
    size_t at = from;
    while (true)
    {
        const size_t endif = text.find(kEndif, at);
        if (endif == std::string_view::npos)
            return std::string_view::npos;
        const size_t nestedIf = text.find(kIf, at);
        // The nearer directive is handled first. "#if" also matches "#ifdef" and "#ifndef", so
        // each raises the depth: in "#if A #endif #endif" it goes 1, 2, 1, 0, and the second
        // "#endif" closes the block.
        if (nestedIf != std::string_view::npos && nestedIf < endif)
        {
            ++depth;
            at = nestedIf + kIf.size();
            continue;
        }
        if (--depth == 0)
            return endif;
        at = endif + kEndif.size();
    }
}

std::string Trimmed(std::string_view text)
{
    constexpr std::string_view kTrimmed = " \n\t";
    const size_t first = text.find_first_not_of(kTrimmed);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kTrimmed);
    return std::string(text.substr(first, last - first + 1));
}
} // namespace

GlslBlockExtraction ExtractGlslBlocks(std::string_view marker, std::string_view text)
{
    GlslBlockExtraction result;
    size_t copiedUpTo = 0;
    for (size_t start = FindBlockStart(marker, text, 0); start != std::string_view::npos;)
    {
        // The body keeps the whitespace behind the marker, so an empty block still yields a line
        // end.
        const size_t bodyStart = start + kIfdef.size() + marker.size();
        const size_t end = FindBlockEnd(text, bodyStart);
        // Text from the unclosed "#ifdef" on stays in the remainder.
        if (end == std::string_view::npos)
            break;
        result.bodies.append(text.substr(bodyStart, end - bodyStart));
        result.remainder.append(text.substr(copiedUpTo, start - copiedUpTo));
        // The block goes with its "#endif" and the one character after it.
        copiedUpTo = std::min(text.size(), end + kEndif.size() + 1);
        start = FindBlockStart(marker, text, copiedUpTo);
    }
    result.remainder.append(text.substr(copiedUpTo));
    return result;
}

GlslStageSources SplitGlslStages(std::string_view text)
{
    struct Stage
    {
        std::string_view marker;
        GlslStageSlot slot;
        bool needsBody;
    };
    constexpr Stage kStages[] = { { "VERTEX", kGlslSlotVertex, false },
                                  { "FRAGMENT", kGlslSlotFragment, false },
                                  { "GEOMETRY", kGlslSlotGeometry, true },
                                  { "DOMAIN", kGlslSlotDomain, true },
                                  { "HULL", kGlslSlotHull, true } };
    std::string bodies[kGlslSlotCount];
    std::string remainder(text);
    for (const Stage& stage : kStages)
    {
        GlslBlockExtraction extraction = ExtractGlslBlocks(stage.marker, remainder);
        bodies[stage.slot] = std::move(extraction.bodies);
        remainder = std::move(extraction.remainder);
    }
    GlslStageSources sources;
    // A second loop is needed, as the remainder is the shared text only after all five markers are
    // cut. The limit of 2 ignores an empty optional block, whose body is just "\n" or "\r\n".
    for (const Stage& stage : kStages)
        if (!stage.needsBody || bodies[stage.slot].size() > 2)
            sources.stages[stage.slot] = Trimmed(remainder + bodies[stage.slot]);
    return sources;
}

std::string InsertAfterGlslHeader(std::string_view source, std::string_view insertion)
{
    size_t at = 0;
    while (at < source.size())
    {
        const char c = source[at];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        {
            ++at;
            continue;
        }
        const std::string_view rest = source.substr(at);
        if (!rest.starts_with("#ver") && !rest.starts_with("#ext"))
            break;
        // The position stops on the line end itself, which the whitespace branch then skips, so
        // blank lines and further header lines are passed too.
        const size_t lineEnd = source.find_first_of("\n\r", at);
        at = lineEnd == std::string_view::npos ? source.size() : lineEnd;
    }
    std::string result(source.substr(0, at));
    // Needed when the header ends the text without a line end, or when the first code line is
    // indented. None is added after the insertion, which has to bring its own.
    if (!result.empty() && result.back() != '\n' && result.back() != '\r')
        result += '\n';
    result.append(insertion);
    result.append(source.substr(at));
    return result;
}
