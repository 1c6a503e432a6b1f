#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes a whole file of the bundle; false with a message when it cannot.
bool WriteOutputFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
bool WriteOutputText(const std::string& path, const std::string& text, std::string& error);
// Makes a folder and its parents; false with a message when it cannot.
bool MakeOutputFolder(const std::string& path, std::string& error);

// Copies the player's built-in resources ("quorl default resources", which the data builder
// writes into the demo bundle beside this program) into a bundle's data folder.
bool CopyBuiltinResources(const std::string& dataFolder, std::string& error);
