/*
 * Answers the play mode query from a constant, which is always true.
 */
#include "Runtime/Objects/PlayMode.h"

static const bool s_PlayModeActive = true;

bool IsPlayModeActive()
{
    return s_PlayModeActive;
}
