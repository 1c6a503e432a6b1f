/*
 * Holds the single shared set of scene lighting values, built on first use.
 */
#include "Runtime/Camera/Lights/SceneLightingValues.h"

SceneLightingValues& GetSceneLightingValues()
{
    static SceneLightingValues values;
    return values;
}
