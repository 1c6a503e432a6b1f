/*
 * Hooks a static recorder into the global log callback for as long as a capture lives, and counts
 * over what it stored. The recorder is registered as a plain function with no instance, so the
 * lines sit in one static list rather than in the object.
 */
#pragma once
#include <string>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/LogType.h"

// The log lines (type and message) written on the main thread while the capture lives; one
// capture at a time.
class LogLineCapture
{
public:
    LogLineCapture()
    {
        // The static list outlives each capture; without this the counts would include an earlier
        // one's lines.
        Lines().clear();
        GlobalCallbacks::Get().logMessage.Register(&Record);
    }
    ~LogLineCapture() { GlobalCallbacks::Get().logMessage.Unregister(&Record); }
    LogLineCapture(const LogLineCapture&) = delete;
    LogLineCapture& operator=(const LogLineCapture&) = delete;

    // A line counts once however often the text occurs in it.
    int CountContaining(const std::string& text) const
    {
        int count = 0;
        for (const Line& line : Lines())
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    int CountOfType(LogType type) const
    {
        int count = 0;
        for (const Line& line : Lines())
            count += line.type == type ? 1 : 0;
        return count;
    }

private:
    struct Line
    {
        LogType type;
        std::string text;
    };

    static std::vector<Line>& Lines()
    {
        static std::vector<Line> lines;
        return lines;
    }

    static void Record(const char* message, const char* /*stackTrace*/, LogType type, bool /*mainThread*/) { Lines().push_back({type, message}); }
};
