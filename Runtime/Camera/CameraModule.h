#pragma once

// Adds the cameras', lights', GUI layers' and textures' and the blits' internal calls to the scripting registration.
void RegisterCameraModule();
