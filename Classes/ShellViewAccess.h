#pragma once
#include <cstdint>
#include <string>

class QuorlView;
class UIViewController;

// The running application's views, for the shell services that present over them or read their
// state. Each answers null (0) while no application runs. Main thread only.
UIViewController* GetRootViewController();
QuorlView* GetMainView();
// The main view's content orientation (1-4).
int32_t GetContentOrientation();
// Posts the name on the default notification centre with the root view controller as the object;
// view controllers post it after each view event.
void PostViewEventNotification(const std::string& name);
