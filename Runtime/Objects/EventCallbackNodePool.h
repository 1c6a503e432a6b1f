#pragma once

class FixedBlockPool;

// The "EventManager" pool: 24-byte blocks for event-callback nodes in 4096-byte bubbles under the
// pool label. Main thread only.
FixedBlockPool& GetEventCallbackNodePool();

// Gives the pool's bubbles back when no node is in use; a node still in use belongs to an object
// that outlives the engine and must stay valid, so then the pool keeps them. The runtime's cleanup
// calls it last, while the allocators that made the bubbles still take them back; nodes added
// later (the engine started again) come from new bubbles.
void ReleaseEventCallbackNodePool();
