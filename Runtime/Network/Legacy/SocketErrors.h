#pragma once

// Logs the text with the system's description of the last socket error ("text: description").
void PrintSystemError(const char* text);
