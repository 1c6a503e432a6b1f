#pragma once

// The physics scene's link to a visual debugger: tried whenever a scene is made, dropped when it
// is destroyed. The kit may yield no connection; nothing is transmitted then.
void ConnectVisualDebugger();
void DisconnectVisualDebugger();
