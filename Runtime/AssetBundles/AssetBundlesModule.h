#pragma once

// Adds the asset bundles' and their requests' internal calls to the scripting registration.
void RegisterAssetBundlesModule();
