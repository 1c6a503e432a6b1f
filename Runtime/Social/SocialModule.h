#pragma once

// Adds Game Center's internal calls to the scripting registration and its end-of-frame work
// (GameKit's completions, the queued callbacks) to the player loop.
void RegisterSocialModule();
