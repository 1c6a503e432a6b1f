#pragma once

// Queues the registration of every engine class of this build; InitializeAllClasses then
// registers them in ClassID order (Object comes with the first class that needs it).
void RegisterAllClasses();
