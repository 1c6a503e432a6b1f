#pragma once
// JSON that comes from outside (downloads, recordings, scripts, descriptions) is parsed without
// recursion and refused beyond a nesting depth, so neither the parse nor any recursive walk of the
// document afterwards (readers, copies, writers) can exhaust the stack.
#include <cstddef>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

// Far deeper than anything this system writes, far shallower than a stack holds.
constexpr unsigned kJsonDepthLimit = 128;

namespace depthlimitedjson
{
// Hands every event on to the document's own handler and stops the reader once an object or an
// array opens deeper than the limit.
template<class Handler>
class DepthLimitedHandler
{
public:
    using Ch = typename Handler::Ch;

    DepthLimitedHandler(Handler& handler, unsigned limit) : m_Handler(handler), m_Limit(limit) {}

    bool Null() { return m_Handler.Null(); }
    bool Bool(bool value) { return m_Handler.Bool(value); }
    bool Int(int value) { return m_Handler.Int(value); }
    bool Uint(unsigned value) { return m_Handler.Uint(value); }
    bool Int64(int64_t value) { return m_Handler.Int64(value); }
    bool Uint64(uint64_t value) { return m_Handler.Uint64(value); }
    bool Double(double value) { return m_Handler.Double(value); }
    bool RawNumber(const Ch* text, rapidjson::SizeType length, bool copy) { return m_Handler.RawNumber(text, length, copy); }
    bool String(const Ch* text, rapidjson::SizeType length, bool copy) { return m_Handler.String(text, length, copy); }
    bool Key(const Ch* text, rapidjson::SizeType length, bool copy) { return m_Handler.Key(text, length, copy); }
    bool StartObject() { return Open() && m_Handler.StartObject(); }
    bool EndObject(rapidjson::SizeType members) { return Close() && m_Handler.EndObject(members); }
    bool StartArray() { return Open() && m_Handler.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) { return Close() && m_Handler.EndArray(elements); }

    bool TooDeep() const { return m_Depth > m_Limit; }

private:
    bool Open() { return ++m_Depth <= m_Limit; }
    bool Close()
    {
        --m_Depth;
        return true;
    }

    Handler& m_Handler;
    const unsigned m_Limit;
    unsigned m_Depth = 0;
};

// The reader run as the document's generator (GenericDocument::Populate), so the document keeps
// its own allocator and value stack.
template<unsigned ParseFlags>
struct LimitedParse
{
    const char* text;
    size_t length;
    unsigned limit;
    rapidjson::ParseResult result;
    bool tooDeep = false;

    template<class Handler>
    bool operator()(Handler& handler)
    {
        DepthLimitedHandler<Handler> limited(handler, limit);
        rapidjson::MemoryStream stream(text, length);
        rapidjson::Reader reader;
        result = reader.Parse<ParseFlags | rapidjson::kParseIterativeFlag>(stream, limited);
        tooDeep = limited.TooDeep();
        return !result.IsError();
    }
};
}

// Parses the text into the document (any earlier content is replaced). False with a message
// ("nested deeper than 128 levels at offset N", "JSON error at offset N: <reason>"), the document
// then null.
template<unsigned ParseFlags = rapidjson::kParseDefaultFlags, class Document>
bool ParseDepthLimitedJson(Document& document, const char* text, size_t length, std::string& error, unsigned depthLimit = kJsonDepthLimit)
{
    depthlimitedjson::LimitedParse<ParseFlags> parse {text, length, depthLimit, {}};
    document.SetNull();
    document.Populate(parse);
    if (!parse.result.IsError())
        return true;
    document.SetNull();
    const std::string offset = std::to_string(parse.result.Offset());
    if (parse.tooDeep)
        error = "nested deeper than " + std::to_string(depthLimit) + " levels at offset " + offset;
    else
        error = "JSON error at offset " + offset + ": " + rapidjson::GetParseError_En(parse.result.Code());
    return false;
}

template<unsigned ParseFlags = rapidjson::kParseDefaultFlags, class Document>
bool ParseDepthLimitedJson(Document& document, const std::string& text, std::string& error, unsigned depthLimit = kJsonDepthLimit)
{
    return ParseDepthLimitedJson<ParseFlags>(document, text.data(), text.size(), error, depthLimit);
}
