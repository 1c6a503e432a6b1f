/*
 * Wraps the steady clock and thread sleep; the clock counts from an arbitrary start, so only
 * differences between times mean anything.
 */
#include "Platform/NetKit/RakNetTime.h"

#include <chrono>
#include <thread>

namespace NetKit
{
RakNetTime GetTime()
{
    using namespace std::chrono;
    return RakNetTime(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RakSleep(unsigned int milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
}
