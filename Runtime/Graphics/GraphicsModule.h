#pragma once

// Adds the textures', web camera textures' and the screen's internal calls to the scripting registration.
void RegisterGraphicsModule();
