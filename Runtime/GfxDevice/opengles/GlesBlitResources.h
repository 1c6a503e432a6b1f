#pragma once
#include "Runtime/GfxDevice/opengles/BlitProgram.h"

// The program and buffers that copy a render target's texture into another target (the device's
// grabs). One record for the process, as there is one main context whose share group holds them;
// its state objects belong to the device that drew with it first.

// Creates the program and buffers in the current context when not yet created; the record.
BlitProgram& GLESGetBlitResources();
// Deletes the program and buffers and clears the record (the device's destruction).
void GLESReleaseBlitResources();
// Clears the record without deleting anything: the context that held the objects is gone, or a
// new device starts with state objects of its own.
void GLESForgetBlitResources();
