/*
 * Provides Object's transfer code by expanding the macro from TransferSlots.h.
 */
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_TRANSFER(Object)
