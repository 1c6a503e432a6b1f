#pragma once

// Adds Game Center's internal calls to the scripting registration.
void RegisterSocialModule();
