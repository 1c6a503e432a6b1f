#pragma once

// The process entry of the application: prepares the platform and the engine's runtime, then
// hands control to the application with QuorlAppController as its delegate. Answers the exit
// status.
int QuorlProcessMain(int argc, char** argv);
