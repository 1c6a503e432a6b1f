#pragma once
#include <string>
#include <vector>

// A project folder is a bundle in the making: its descriptions (*.json) and the files they embed
// sit beside Info.txt, and building it writes one serialized file per description into Data/,
// named after the description without ".json", so the folder is what `quorl-player --bundle`
// runs.
namespace ProjectFolder
{
// Copies the template folder's files into folder, which must be new or empty, so a project never
// overwrites work already there. False with the reason.
bool CreateFromTemplate(const std::string& templateFolder, const std::string& folder, std::string& error);

// The descriptions of the folder, sorted by name; empty when it holds none.
std::vector<std::string> Descriptions(const std::string& folder);

// Data/<name> for a description's path.
std::string OutputFor(const std::string& folder, const std::string& description);
}
