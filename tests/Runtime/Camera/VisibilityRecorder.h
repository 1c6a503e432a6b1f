#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

// A component that records the renderer and camera messages its game object receives, as a script would, and
// may act on one while it is delivered. It asks for "OnWillRenderObject" through its event mask.
class VisibilityRecorder : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(VisibilityRecorder, Component, 325) // a ClassID no engine class has

public:
    static constexpr uint32_t kWillRenderObjectBit = 0x10;

    explicit VisibilityRecorder(MemoryLabel label) : Component(label) {}
    static void RegisterHandlers();

    uint32_t GetEventMask() const override { return wantsWillRenderObject ? kWillRenderObjectBit : 0; }

    std::vector<std::string> received;
    bool wantsWillRenderObject = false;
    // Called with the message name after it was recorded.
    std::function<void(const std::string&)> onMessage;
};
