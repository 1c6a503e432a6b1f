/*
 * Registers a static callback that appends each message text to one static list. Instances share
 * that list, and destroying one empties it, so read Messages() while the capture is alive.
 */
#pragma once
// Collects the engine's log messages while alive.
#include <string>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"

namespace frametest
{
class LogCapture
{
public:
    LogCapture() { GlobalCallbacks::Get().logMessage.Register(&Record); }
    ~LogCapture()
    {
        GlobalCallbacks::Get().logMessage.Unregister(&Record);
        Messages().clear();
    }

    static std::vector<std::string>& Messages()
    {
        static std::vector<std::string> messages;
        return messages;
    }

private:
    static void Record(const char* message, const char*, LogType, bool) { Messages().emplace_back(message); }
};
}
