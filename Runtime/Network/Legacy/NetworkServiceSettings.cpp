/*
 * Keeps one settings object, built on first call and shared by reference.
 */
#include "Runtime/Network/Legacy/NetworkServiceSettings.h"

NetworkServiceSettings& GetNetworkServiceSettings()
{
    static NetworkServiceSettings settings;
    return settings;
}
