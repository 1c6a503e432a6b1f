#pragma once

// Adds the application's, input's, motion sensors', touch keyboard's and full-screen movie's internal calls to the scripting registration.
void RegisterPlayerModule();
