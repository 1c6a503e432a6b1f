#pragma once
#include <cstdio>

// The one-line usage, printed with a refusal.
void PrintPlayerUsage(FILE* stream);
// --help: every option with its default, the environment, the keys and the useful engine switches.
void PrintPlayerHelp();
// --version: the engine version with the build's commit.
void PrintPlayerVersion();
