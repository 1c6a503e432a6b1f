#pragma once

// The native side of the scripts' ad banners and full-screen ads: one banner or interstitial
// object per script object, made on the main view and root view controller of the running
// application. Registered once per process, when the application installs its engine callbacks.
void RegisterAdScriptBindings();
