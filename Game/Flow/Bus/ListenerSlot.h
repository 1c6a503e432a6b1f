#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
// One listener registration of the bus: the listener (an IMessageListener) and its channel.
struct ListenerSlot
{
    VObject* listener;
    int32_t id;
};
}
