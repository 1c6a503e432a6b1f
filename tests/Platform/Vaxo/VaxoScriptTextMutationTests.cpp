/*
 * Feeds altered text seeds to the formatter, the number parsers, the Base64 decoder and the date
 * formatter. One Mutator runs through the whole test, so an input depends on the draws before it
 * as well as on its seed. A managed exception counts as a pass; a different exception is reported
 * with the input that caused it.
 */
#include <cstdint>
#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoConvert.h"
#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoDateTimeFormat.h"
#include "Platform/Vaxo/VaxoNumberParse.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "VaxoTestRuntime.h"

// Arbitrary text through composite formatting, number parsing and Base64 decoding: each either
// succeeds or raises a managed exception, never crashes. The mutations are deterministic, so a
// failure names an input that reproduces it.
namespace
{
const char* const kTextSeeds[] = {
    "{0:F2} {1,-8:X4} {2:#,##0.00;(#);zero}", "{{{0}}}", "{0,5:E3}|{1:G}|{2:R}", "'q'0\\#%;0", " -1,234.5e-3 ", "FFFFFFFF",
    "Zm9vYmFy", "Zg==", "yyyy-MM-dd'T'HH:mm:ss.FFFK", "%d \\h \"at\" tt zzz",
};

struct Mutator
{
    uint32_t state = 12345;

    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        // The low bits of a power-of-two generator repeat after few steps, so the lowest eight are
        // dropped before callers take a remainder.
        return state >> 8;
    }

    std::string Mutate(std::string text)
    {
        static const char kAlphabet[] = "{}0123456789,:;.#%'\"\\-+eEXDFNGRP =abcdfhHKmMstyz/";
        for (uint32_t edits = Next() % 4 + 1; edits > 0; --edits)
        {
            // The empty check avoids a remainder by zero. The position is at most size - 1, so
            // inserting into non-empty text lands before an existing character, never after the
            // last.
            uint32_t at = text.empty() ? 0 : Next() % static_cast<uint32_t>(text.size());
            // Subtracting one leaves out the literal's terminator, so no NUL enters the text and
            // c_str() later passes all of it.
            char c = kAlphabet[Next() % (sizeof(kAlphabet) - 1)];
            switch (Next() % 3)
            {
            case 0: text.insert(text.begin() + at, c); break;
            case 1: if (!text.empty()) text[at] = c; break;
            default: if (!text.empty()) text.erase(at, 1); break;
            }
        }
        return text;
    }
};

template<class Call>
void ExpectManagedOutcome(const std::string& input, Call call)
{
    try
    {
        call();
    }
    catch (const VaxoExceptionWrapper&)
    {
    }
    catch (...)
    {
        ADD_FAILURE() << "a native exception escaped for: " << input;
    }
}
}

TEST_F(VaxoTest, MutatedScriptTextRaisesManagedExceptionsOnly)
{
    auto* args = Vaxo::NewArrayOf<VObject*>(3);
    int32_t integer = -42;
    double real = 1234.5678;
    Vaxo::ArrayAt<VObject*>(args, 0) = Vaxo::Box(VClassOf<double>::Get(), &real);
    Vaxo::ArrayAt<VObject*>(args, 1) = Vaxo::Box(VClassOf<int32_t>::Get(), &integer);
    Vaxo::ArrayAt<VObject*>(args, 2) = Vaxo::NewStringUtf8("text");
    const VDateTime date = VSystemDateTime::New(2009, 6, 15, 13, 45, 30, 62, VDateTimeKind::Local);
    Mutator mutator;
    const Vaxo::IntegerRange int32 { "Int32", INT32_MIN, INT32_MAX };
    for (int32_t round = 0; round < 400; ++round)
        for (const char* seed : kTextSeeds)
        {
            std::string input = mutator.Mutate(seed);
            VString* text = Vaxo::NewStringUtf8(input.c_str());
            ExpectManagedOutcome(input, [&] { Vaxo::FormatString(text, args); });
            ExpectManagedOutcome(input, [&] { Vaxo::NumberParsing<double>::Parse(text); });
            int64_t value = 0;
            // Called without the wrapper: bad text must come back as an ordinary result here, and
            // even a managed exception would fail the test. Odd rounds parse as hexadecimal.
            Vaxo::ParseInteger(text, int32, round % 2 == 0 ? 0 : Vaxo::kNumberStyleHexadecimal, value);
            ExpectManagedOutcome(input, [&] { VSystemConvert::FromBase64String(text); });
            ExpectManagedOutcome(input, [&] { FormatDateTime(date, std::u16string(Vaxo::StringChars(text), static_cast<size_t>(Vaxo::StringLength(text)))); });
        }
}
