#pragma once

// GameKit's completions reach the engine on the main thread: the service hands them to a list that
// the player loop runs at the end of each frame, before it delivers the queued Game Center result,
// so data always arrives before the notification that follows it and scripts never run elsewhere.
void InstallGameKitCompletionDispatcher();
// Runs the completions handed over so far (completions they cause wait for the next call); the
// number run. Main thread.
int RunGameKitCompletions();
