#pragma once

// Adds the legacy network's and the master server's internal calls to the scripting registration.
void RegisterLegacyNetworkModule();
