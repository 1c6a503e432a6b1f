/*
 * Holds at most one visual debugger connection, opened when none is held and the session is
 * interactive. Disconnecting clears the shared pointer, so a later connect call can open a new
 * one.
 */
#include "Runtime/Physics/VisualDebuggerLink.h"

#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/VisualDebugger.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Physics/PhysicsWorld.h"

namespace
{
PhysicsKit::VisualDebuggerConnection* g_Connection = nullptr;

constexpr int kDebuggerPort = 5425;
constexpr uint32_t kDebuggerTimeout = 10;
constexpr uint32_t kDebuggerConnectionFlags = 7;
constexpr uint32_t kDebuggerTransmitFlags = 1 | 2 | 4;
}

void ConnectVisualDebugger()
{
    PhysicsKit::Physics* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return;
    if (g_Connection == nullptr && IsInteractiveSession())
        g_Connection = PhysicsKit::ConnectVisualDebugger(*sdk, "127.0.0.1", kDebuggerPort, kDebuggerTimeout, kDebuggerConnectionFlags);
    // Set on every call that finds an SDK, even when no connection was made or one was already
    // held.
    sdk->setVisualDebuggerFlag(kDebuggerTransmitFlags, true);
}

void DisconnectVisualDebugger()
{
    if (g_Connection == nullptr)
        return;
    g_Connection->disconnect();
    g_Connection->release();
    g_Connection = nullptr;
}
