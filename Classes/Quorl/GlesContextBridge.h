#pragma once
#include <memory>

class EAGLContext;

// The OpenGL ES contexts the shell gives the graphics device: the selection context (made when
// the rendering API was chosen; every display's context shares its objects) and the main context
// (the main display's), which the device renders with. Installed at launch, removed at the end.
void InstallShellGlesBridge();
void RemoveShellGlesBridge();

void GLESKeepSelectionContext(std::unique_ptr<EAGLContext> context);
EAGLContext* GLESGetSelectionContext();
// The main display's context; null before the device asked for it.
EAGLContext* GLESGetMainContext();
// Makes the main context current (fetching it when the bridge holds none); true.
bool GLESMakeMainContextCurrent();
void GLESClearCurrentContext();
