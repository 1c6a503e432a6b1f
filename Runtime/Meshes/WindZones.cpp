/*
 * Keeps the active wind zones in one shared list of addresses; it does not own them, so a zone
 * must be removed before it is destroyed or moved.
 */
#include "Runtime/Meshes/WindZones.h"

#include <algorithm>

std::vector<const WindZone*>& GetActiveWindZones()
{
    static std::vector<const WindZone*> zones;
    return zones;
}

void AddActiveWindZone(const WindZone& zone)
{
    std::vector<const WindZone*>& zones = GetActiveWindZones();
    if (std::find(zones.begin(), zones.end(), &zone) == zones.end())
        zones.push_back(&zone);
}

void RemoveActiveWindZone(const WindZone& zone)
{
    std::vector<const WindZone*>& zones = GetActiveWindZones();
    zones.erase(std::remove(zones.begin(), zones.end(), &zone), zones.end());
}
