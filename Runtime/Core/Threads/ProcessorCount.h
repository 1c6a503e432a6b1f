#pragma once

// The number of processors the system has online (at least 1). Tests fix it with the override;
// 0 returns to the system's answer.
int GetProcessorCount();
void SetProcessorCountOverride(int count);
