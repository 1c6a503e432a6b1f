/*
 * Asks the time manager anew on each call and caches nothing.
 */
#include "Runtime/Text/TextFrameCount.h"

#include "Runtime/Objects/Time/TimeManager.h"

int32_t GetTextFrameCount()
{
    const TimeManager* time = TimeManager::Get();
    return time != nullptr ? time->GetGUIFrameCount() : 0;
}
