#pragma once
#include <cstdint>

namespace Game
{
// What the bus calls on a listener of a channel: the index of the message slot being delivered,
// whose fields the listener reads from MessageDispatcher::messages.
struct IMessageListener
{
    void OnMessage(int32_t slot);
};
}
