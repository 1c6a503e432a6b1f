#pragma once

// A scene of the bundle whose file cannot be read (missing or damaged) loads empty: the error line
// has named the file and what is wrong with it. The player then stops in order (the shutdown
// saves what it saves) and exits 1, rather than run an empty scene and report success.
void StopOnUnreadableScene();
