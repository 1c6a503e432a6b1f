/*
 * Installs a console hook for its lifetime and stores each formatted print under a lock, so tests
 * can compare what was logged. The hook is a plain function without a context argument, so the
 * state is static and only one capture should exist at a time.
 */
#pragma once
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/ConsolePrint.h"

// Collects every console print while alive, as (level, formatted text). Standard output gets
// the text too only when asked for.
class ConsoleCapture
{
public:
    struct Print
    {
        int level;
        std::string text;
        bool operator==(const Print&) const = default;
    };

    explicit ConsoleCapture(bool alsoPrintToStandardOutput = false)
    {
        // Prints left by an earlier capture are dropped before the hook goes in.
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Prints.clear();
        s_HookResult = alsoPrintToStandardOutput ? 1 : 0;
        SetConsolePrintHook(&Hook);
    }

    ~ConsoleCapture() { SetConsolePrintHook(nullptr); }

    std::vector<Print> Prints() const
    {
        // Returns a copy, so the caller can read it while other threads go on printing.
        std::lock_guard<std::mutex> lock(s_Mutex);
        return s_Prints;
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Print& print : Prints())
            texts.push_back(print.text);
        return texts;
    }

private:
    static int Hook(int level, const char* format, va_list args)
    {
        // Measuring consumes an argument list, so it works on a copy and leaves the original for
        // the formatting below.
        va_list sizing;
        va_copy(sizing, args);
        const int length = std::vsnprintf(nullptr, 0, format, sizing);
        va_end(sizing);
        std::string text(static_cast<size_t>(length), '\0');
        // The extra byte is the terminator, which lands on the string's own closing null.
        std::vsnprintf(text.data(), text.size() + 1, format, args);

        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Prints.push_back(Print{level, std::move(text)});
        return s_HookResult;
    }

    static inline std::mutex s_Mutex;
    static inline std::vector<Print> s_Prints;
    static inline int s_HookResult = 0;
};

inline void PrintTo(const ConsoleCapture::Print& print, std::ostream* os)
{
    *os << "{level " << print.level << ", \"" << print.text << "\"}";
}
