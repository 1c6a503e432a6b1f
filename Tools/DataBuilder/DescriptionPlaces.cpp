/*
 * Turns byte offsets in a description's text into LINE:COLUMN strings. ObjectPlaces runs an
 * event-driven parse whose handler tracks nesting depth and the latest top-level key to note where
 * objects begin, then converts the offsets; WithLineAndColumn converts the one quoted in a parser
 * message.
 */
#include "Tools/DataBuilder/DescriptionPlaces.h"

#include <algorithm>
#include <cstdlib>

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace
{
// Notes the offset of every object that opens directly inside the top-level "objects" array.
class ObjectOffsetsHandler : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ObjectOffsetsHandler>
{
public:
    explicit ObjectOffsetsHandler(const rapidjson::MemoryStream& stream) : m_Stream(stream) {}

    bool Default() { return true; }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        if (m_Depth == 1)
            m_InObjectsKey = std::string(text, length) == "objects";
        return true;
    }
    // In {"objects": [{ the root brings the depth to 1 and the array to 2, so the inner brace is
    // noted; objects nested in it open at depth 3 or more and are not.
    bool StartObject()
    {
        // The iterative reader tells of the object while its brace is next.
        if (m_Depth == 2 && m_InObjectsArray)
            offsets.push_back(m_Stream.Tell());
        ++m_Depth;
        return true;
    }
    bool EndObject(rapidjson::SizeType)
    {
        --m_Depth;
        return true;
    }
    bool StartArray()
    {
        if (m_Depth == 1)
            m_InObjectsArray = m_InObjectsKey;
        ++m_Depth;
        return true;
    }
    bool EndArray(rapidjson::SizeType)
    {
        if (--m_Depth == 1)
            m_InObjectsArray = false;
        return true;
    }

    std::vector<size_t> offsets;

private:
    const rapidjson::MemoryStream& m_Stream;
    unsigned m_Depth = 0;
    bool m_InObjectsKey = false;
    bool m_InObjectsArray = false;
};
}

namespace DescriptionPlaces
{
std::string LineAndColumn(const std::string& text, size_t offset)
{
    offset = std::min(offset, text.size());
    const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    const size_t lineStart = offset == 0 ? 0 : text.rfind('\n', offset - 1);
    const size_t column = lineStart == std::string::npos || offset == 0 ? offset + 1 : offset - lineStart;
    return std::to_string(line) + ":" + std::to_string(column);
}

std::vector<std::string> ObjectPlaces(const std::string& text)
{
    rapidjson::MemoryStream stream(text.data(), text.size());
    ObjectOffsetsHandler handler(stream);
    rapidjson::Reader reader;
    // The handler asks this same stream for its position. The parse result is not checked:
    // malformed text keeps the offsets noted before the error.
    reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
    std::vector<std::string> places;
    for (size_t offset : handler.offsets)
        places.push_back(LineAndColumn(text, offset));
    return places;
}

std::string WithLineAndColumn(const std::string& text, const std::string& parseError)
{
    const size_t at = parseError.rfind("offset ");
    if (at == std::string::npos)
        return parseError;
    // 7 is the length of "offset "; strtoull stops at the first character that is no digit.
    const size_t offset = std::strtoull(parseError.c_str() + at + 7, nullptr, 10);
    return LineAndColumn(text, offset) + ": " + parseError;
}
}
