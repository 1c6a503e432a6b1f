#pragma once

class Object;

// What an object tells its event listeners. Renderers raise the visibility kinds themselves.
enum ObjectEventKind : int
{
    kObjectEventBecameVisible = 0,
    kObjectEventBecameInvisible = 1,
    kObjectEventWillDestroy = 2,
    // An animator dropped its bindings: listeners release what they took from its skeleton.
    kObjectEventAnimatorUnbound = 3,
};

using ObjectEventCallback = void (*)(void* userData, Object* sender, int kind);

// One listener of an object's events; 24 bytes, taken from the event-callback node pool.
struct ObjectEventCallbackNode
{
    void* userData;
    ObjectEventCallbackNode* next;
    ObjectEventCallback callback;
};
static_assert(sizeof(ObjectEventCallbackNode) == 24, "event nodes are pool blocks of 24 bytes");

// Singly linked listeners, newest first. Main thread only.
class ObjectEventCallbackList
{
public:
    bool IsEmpty() const { return m_Head == nullptr; }

    // Puts a node at the front; adding the same pair twice keeps two nodes.
    void Add(ObjectEventCallback callback, void* userData);
    // Unlinks the first node with both the same callback and user data.
    void Remove(ObjectEventCallback callback, void* userData);
    bool Contains(ObjectEventCallback callback, void* userData) const;
    // Calls every node front to back; a callback may remove its own node.
    void Invoke(Object* sender, int kind) const;
    // Returns every node to the pool.
    void Clear();

private:
    ObjectEventCallbackNode* m_Head = nullptr;
};
static_assert(sizeof(ObjectEventCallbackList) == sizeof(void*), "the list is only its head pointer");
