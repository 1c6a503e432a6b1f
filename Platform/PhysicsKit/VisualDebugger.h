#pragma once
#include <cstdint>

namespace PhysicsKit
{
class Physics;

// A live link to a visual debugger. This kit has no debugger transport: asking for a connection
// always answers none, and only the number of attempts is kept.
class VisualDebuggerConnection
{
public:
    void disconnect() {}
    void release();
};

VisualDebuggerConnection* ConnectVisualDebugger(Physics& physics, const char* host, int port, uint32_t timeoutMilliseconds,
                                                uint32_t connectionFlags);
uint32_t GetVisualDebuggerConnectionAttempts();
}
