#pragma once

// Queues the legacy networking classes (the network manager) for registration.
void RegisterNetworkClasses();
