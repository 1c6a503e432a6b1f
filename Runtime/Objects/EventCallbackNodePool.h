#pragma once

class FixedBlockPool;

// The "EventManager" pool: 24-byte blocks for event-callback nodes in 4096-byte bubbles under the
// pool label. It lives until the process ends, so nodes of objects that outlive the engine's
// cleanup stay valid. Main thread only.
FixedBlockPool& GetEventCallbackNodePool();
