#pragma once

// Adds the playables', animators' and animation components' internal calls to the scripting registration.
void RegisterAnimatorModule();
