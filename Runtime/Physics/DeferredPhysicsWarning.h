#pragma once
#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Objects/ObjectTypes.h"

// A problem a collider found while being built, logged once per object at the next fixed step.
// The collider owns the record; queuing an already queued record only moves it.
struct DeferredPhysicsWarning
{
    DeferredPhysicsWarning() : node(this) {}

    IntrusiveListNode<DeferredPhysicsWarning> node;
    const char* message = "";
    InstanceID object = kInstanceIDNone;
    bool isWarning = true;

    // Sets the record and links it into the physics manager's list.
    void Queue(const char* text, InstanceID owner, bool warning);
    void Unqueue() { node.RemoveFromList(); }
};
