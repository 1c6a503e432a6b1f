#pragma once
// One input of the header fuzz target, shared by fuzz/HttpHeaderFuzzer.cpp and the mutation test.
// First byte: 0 parses the rest as a header block (then its formatted text must parse back to the
// same map); 1 splits the rest at its first NUL into a name and a value for the checked setter.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/Network/WebRequest/HeaderHelper.h"

namespace httpheaderfuzz
{
inline std::vector<std::vector<uint8_t>> MakeSeeds()
{
    auto seed = [](uint8_t selector, const std::string& text) {
        std::vector<uint8_t> input { selector };
        input.insert(input.end(), text.begin(), text.end());
        return input;
    };
    return { seed(0, "Status: HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nSet-Cookie: a=1; b=2\r\n\r\n"),
             seed(0, "\n :odd\nno colon\rX-Empty:\r\n"),
             seed(1, std::string("X-Custom\0\"quoted \\\" value\"", 26)),
             seed(1, std::string("Accept\0text/plain\r\n folded", 26)) };
}

inline void RunInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    HeaderHelper headers;
    if (data[0] % 2 == 0)
    {
        headers.ParseHeaderText(text);
        // Parsed names hold no colon and values no line break or leading blank, so the formatted
        // block parses back to the same map, unless a name starts blank (the block's leading
        // white space is skipped).
        for (const auto& entry : headers.GetMap())
        {
            if (!entry.first.empty() && (entry.first[0] == ' ' || entry.first[0] == '\t'))
                return;
        }
        HeaderHelper again;
        again.ParseHeaderText(headers.FormatHeaderText());
        if (again.GetMap() != headers.GetMap())
            std::abort();
        return;
    }
    const size_t split = text.find('\0');
    const std::string name = text.substr(0, split);
    const std::string value = split == std::string::npos ? std::string() : text.substr(split + 1);
    const int32_t result = headers.SetHeader(name, value);
    const std::string* stored = headers.Get(name);
    if ((result == 0) != (stored != nullptr) || (stored != nullptr && *stored != value))
        std::abort(); // an accepted header must be stored as given, a rejected one not at all
}
}
