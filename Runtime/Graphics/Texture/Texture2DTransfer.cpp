/*
 * Expands the transfer macro for Texture2D over the header's template.
 */
#include "Runtime/Graphics/Texture/Texture2DTransfer.h"

#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_TRANSFER(Texture2D)
