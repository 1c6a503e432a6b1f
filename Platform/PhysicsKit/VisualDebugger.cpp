/*
 * Counts each connection request in an atomic, so threads may ask concurrently, and answers null;
 * releasing a connection frees the object itself, which must not be used afterwards.
 */
#include "Platform/PhysicsKit/VisualDebugger.h"

#include <atomic>

#include "Platform/PhysicsKit/KitMemory.h"

namespace PhysicsKit
{
namespace
{
std::atomic<uint32_t> g_ConnectionAttempts{0};
}

VisualDebuggerConnection* ConnectVisualDebugger(Physics& /*physics*/, const char* /*host*/, int /*port*/,
                                                uint32_t /*timeoutMilliseconds*/, uint32_t /*connectionFlags*/)
{
    ++g_ConnectionAttempts;
    return nullptr;
}

uint32_t GetVisualDebuggerConnectionAttempts() { return g_ConnectionAttempts.load(); }

void VisualDebuggerConnection::release() { KitDelete(this); }
}
