#pragma once
#include "Game/Flow/Bus/MessageDispatcher.h"

// How a tapped widget announces its command: on channel 4 (the lobby and the mode scenes), 5 (the
// mode states) and 3 (the scene root), in that order, each with int 1, float -1 and the zero
// vector, after the same delay. The receivers rely on hearing a command on both 4 and 5.
namespace Game
{
inline void SendWidgetCommand(VString* command, float delay)
{
    constexpr int32_t kChannels[] = {4, 5, 3};
    for (const int32_t channel : kChannels)
        MessageDispatcher::SendDelayed(channel, command, 1, -1.0f, QuorlEngine::Vector3 {}, delay);
}
}
