#pragma once

class FixedBlockPool;

// Pools handed to the registry are destroyed at shutdown. The pool must have been made with
// QUORL_NEW on kMemPoolAlloc; the registry owns it from now on.
void RegisterFixedBlockPool(FixedBlockPool* pool);
// Destroys and frees every registered pool. The cleanup table does this at shutdown.
void CleanupFixedBlockPools();
