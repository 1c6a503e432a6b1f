#include "Runtime/Player/Loop/DeferredScriptCallbacks.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

// The scripts' events do not name the view, so none is passed on.
void ShellBannerActionFinished() { RaiseBannerClicked(nullptr); }
void ShellBannerLoaded() { RaiseBannerLoaded(nullptr); }
void ShellBannerFailed() { RaiseBannerFailed(nullptr); }
void ShellInterstitialLoaded() { RaiseInterstitialLoaded(nullptr); }
void ShellInterstitialActionBegins() { RaiseInterstitialViewed(nullptr); }
