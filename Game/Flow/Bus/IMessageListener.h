#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoVirtual.h"

namespace Game
{
// What the bus calls on a listener of a channel: the index of the message slot being delivered,
// whose fields the listener reads from MessageDispatcher::messages.
struct IMessageListener
{
    void OnMessageSlot(int32_t slot);

    VAXO_DISPATCH(OnMessage, OnMessageSlot)
};
}
