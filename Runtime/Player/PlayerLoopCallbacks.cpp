/*
 * Builds the shared callback table on first use, so start-up order does not matter.
 */
#include "Runtime/Player/PlayerLoopCallbacks.h"

PlayerLoopCallbacks& GetPlayerLoopCallbacks()
{
    static PlayerLoopCallbacks callbacks;
    return callbacks;
}
