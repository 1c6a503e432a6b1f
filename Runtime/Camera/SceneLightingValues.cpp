/*
 * Holds one shared value set, built on the first call and handed out by reference, so a change
 * made through it is seen by later callers.
 */
#include "Runtime/Camera/SceneLightingValues.h"

SceneLightingValues& GetSceneLightingValues()
{
    static SceneLightingValues values;
    return values;
}
