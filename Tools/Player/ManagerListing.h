#pragma once

// --print-managers: at the end of the first frame the player prints one "manager slot <n>:
// <class>" line per filled slot of the manager table, so a run shows which managers its bundle's
// start-up loaded.
void PrintLoadedManagers();
