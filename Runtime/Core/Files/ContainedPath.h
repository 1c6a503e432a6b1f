#pragma once
#include <string>

// Where a file name given from outside (a script, the command line) really lands: the name is
// taken inside the folder unless it is absolute, ".." is applied and every symbolic link that
// exists is followed. The result is that final path when it stays inside the folder (itself
// resolved the same way), else empty. A name whose path crosses a dangling symbolic link is
// refused too: the write would follow it to wherever it points.
std::string ResolvePathInsideFolder(const std::string& folder, const std::string& name);
