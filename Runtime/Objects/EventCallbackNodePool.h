#pragma once
#include <cstddef>

#include "Runtime/Objects/ObjectEventCallbackList.h"

// Fixed-size blocks for event-callback nodes, carved from 4096-byte bubbles under the pool label.
// Bubbles are kept until the process ends; freed blocks go on a free list. Main thread only.
class EventCallbackNodePool
{
public:
    static constexpr size_t kBubbleSize = 4096;

    EventCallbackNodePool() = default;
    ~EventCallbackNodePool();
    EventCallbackNodePool(const EventCallbackNodePool&) = delete;
    EventCallbackNodePool& operator=(const EventCallbackNodePool&) = delete;

    ObjectEventCallbackNode* Allocate();
    void Deallocate(ObjectEventCallbackNode* node);

private:
    struct Bubble;
    void AddBubble();

    Bubble* m_Bubbles = nullptr;
    ObjectEventCallbackNode* m_FreeList = nullptr;
};

// The engine's one pool of event-callback nodes.
EventCallbackNodePool& GetEventCallbackNodePool();
