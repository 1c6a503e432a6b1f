#pragma once
#include "Platform/NetKit/MessageIdentifiers.h"

namespace NetKit
{
// Milliseconds of a monotonic clock shared by every peer of the process.
RakNetTime GetTime();
// Gives up the processor for the milliseconds (0: the rest of the time slice).
void RakSleep(unsigned int milliseconds);
}
