#pragma once
#include <cstdint>
#include <map>
#include <string>

// Orders header names byte by byte after folding ASCII 'A'-'Z' to lower case; a prefix sorts
// first. Names differing only in ASCII case are one key.
struct HeaderNameLess
{
    bool operator()(const std::string& a, const std::string& b) const;
};

// A map of HTTP headers with the rules for what a caller may set. A key keeps the spelling of
// its first insertion.
class HeaderHelper
{
public:
    using Map = std::map<std::string, std::string, HeaderNameLess>;

    // Null when absent; the lookup ignores ASCII case.
    const std::string* Get(const std::string& name) const;
    // 32 for an invalid name, 33 for an invalid value, 34 for a system-specified name (compared
    // exactly); otherwise inserts or replaces and returns 0. A rejected header changes nothing.
    int32_t SetHeader(const std::string& name, const std::string& value);
    void SetHeaderUnchecked(const std::string& name, const std::string& value);
    // Adds the "Name: value" lines of a header block (lines end with CR, LF or both).
    void ParseHeaderText(const std::string& text);
    // "name: value\r\n" per entry in map order.
    std::string FormatHeaderText() const;

    const Map& GetMap() const { return m_Headers; }
    bool IsEmpty() const { return m_Headers.empty(); }

private:
    Map m_Headers;
};

bool IsValidHeaderName(const std::string& name);
bool IsValidHeaderValue(const std::string& value, bool allowComments);
// True for the 20 names the system sets itself (exact spelling).
bool IsSystemHeaderName(const std::string& name);
