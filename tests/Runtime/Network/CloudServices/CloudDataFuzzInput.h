/*
 * Turns a byte array into one run of a cloud data parser and aborts when a property of the result
 * is broken. RunInput picks the parser by the first byte and passes the rest on as text. Rejected
 * input is fine; what counts is that accepted input gives consistent results. MakeSeeds supplies
 * well-formed and slightly broken starting inputs for the three parsers.
 */
#pragma once
// One input of the cloud data fuzz target, shared by fuzz/CloudDataFuzzer.cpp and the mutation
// test. First byte: 0 response-header text (an error text after the first NUL), 1 a stored
// block's "e" file, 2 a JSON text.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Runtime/Network/CloudServices/CloudFiles.h"
#include "Runtime/Network/CloudServices/DataBlock.h"
#include "Runtime/Network/CloudServices/EventEntry.h"
#include "Runtime/Network/CloudServices/JsonAccessor.h"
#include "Runtime/Network/CloudServices/RestClient.h"

namespace clouddatafuzz
{
inline std::vector<std::vector<uint8_t>> MakeSeeds()
{
    auto seed = [](uint8_t selector, const std::string& text) {
        std::vector<uint8_t> input { selector };
        input.insert(input.end(), text.begin(), text.end());
        return input;
    };
    // The second seed needs its length of 34, or the string would stop at the NUL: 20 bytes of
    // headers, the NUL and 13 bytes of error text. Its literal is split after \0 because "\0404"
    // would be read as the octal escape \040 followed by a 4.
    return { seed(0, "HTTP/1.1 200 OK\r\nETag: \"v1\"\r\nContent-Length: 2\r\n"),
             seed(0, std::string("HTTP/1.1 500 x\nA: b\n\0" "404 Not Found", 34)),
             seed(1, "{\"a\":1}\n(3){\"b\":2}\n(2)\n\n(x)y\npartial"),
             seed(2, R"({"connect":{"limit":5,"list":[1,2,3]},"s":"t\u00e9","u":18446744073709551615,"f":1.5})") };
}

inline void Fail() { std::abort(); }

inline void RunHeaders(const std::string& text)
{
    const size_t split = text.find('\0');
    const std::string error = split == std::string::npos ? std::string() : text.substr(split + 1);
    QuorlEngine::CloudWebService::WWWRestHeaderMap headers;
    int32_t status = -1;
    // Without a NUL the whole text is headers and no error is passed, which differs from passing
    // an empty one.
    QuorlEngine::CloudWebService::ParseResponseHeaders(text.substr(0, split), headers, status, split == std::string::npos ? nullptr : &error);
    for (const auto& [key, value] : headers)
        if (key != QuorlEngine::CloudWebService::UpperCaseAscii(key) || value.find('\n') != std::string::npos)
            Fail();
}

inline void RunEvents(const std::string& text)
{
    // Made once per process and used again by each later run, which overwrites the file in it.
    // mkdtemp writes the final name into pattern, so the result is copied before pattern goes
    // away.
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorl-cloudfuzz-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        std::filesystem::create_directories(std::string(made != nullptr ? made : "/tmp") + "/1.0");
        return std::string(made != nullptr ? made : "/tmp");
    }();
    std::ofstream(folder + "/1.0/e", std::ios::binary | std::ios::trunc) << text;
    QuorlEngine::CloudWebService::DataBlock block;
    block.archiveFolder = folder;
    // Shorter than even the first seed line, which has 8 bytes with its line end, so lines spread
    // over several reads.
    char buffer[7];
    block.Load("1.0", buffer, sizeof(buffer));
    size_t lineEnds = 0;
    for (char c : text)
        lineEnds += c == '\n' ? 1 : 0;
    // An entry needs a finished line. The seed has five line ends and an unfinished tail, so it
    // may give at most five entries.
    if (block.entries.size() > lineEnds)
        Fail();
    for (const QuorlEngine::CloudWebService::EventEntry* entry : block.entries)
        if (entry->text.find('\n') != std::string::npos)
            Fail();
}

inline void RunJson(const std::string& text)
{
    JsonAccessor accessor;
    if (text.empty() || !accessor.Parse(text))
        return;
    std::string once, twice;
    accessor.Serialize(once);
    JsonAccessor again;
    if (!again.Parse(once))
        Fail();
    again.Serialize(twice);
    // The first output may differ from the input in spacing or escapes, so it is parsed and
    // written again: from then on the text must not change.
    if (once != twice)
        Fail();
    int32_t number = 0;
    std::string string;
    // The seed's u is the largest 64-bit unsigned value, far beyond an int32_t. The result is not
    // checked; the call just has to return.
    accessor.GetInt("u", 0, number);
    accessor.GetString("s", "", string);
}

inline void RunInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The remainder maps every selector to a parser, so a mutated first byte is still useful: 7 %
    // 3 is 1 and runs the events.
    switch (data[0] % 3)
    {
        case 0: RunHeaders(text); break;
        case 1: RunEvents(text); break;
        default: RunJson(text); break;
    }
}
} // namespace clouddatafuzz
