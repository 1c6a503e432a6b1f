#pragma once

// The number of processors the process may run on (at least 1): those of its affinity mask, else
// the ones the system has online. Tests fix it with the override; 0 returns to the system's answer.
int GetProcessorCount();
void SetProcessorCountOverride(int count);
