#pragma once
#include <string>

enum class PathRefusal
{
    kNone,
    kLeavesFolder, // outside the folder, the folder itself, or through a link that dangles
    kTooLong,      // a part longer than a file name can be, or more than a path holds
};

// Where a file name given from outside (a script, the command line) really lands: the name is
// taken inside the folder unless it is absolute, ".." is applied and every symbolic link that
// exists is followed. The result is that final path when it stays inside the folder (itself
// resolved the same way), else empty. A name whose path crosses a dangling symbolic link is
// refused too: the write would follow it to wherever it points. A backslash separates folders, as
// the file system opens the name with every backslash turned into a slash. Why a name is refused
// goes to the refusal, when one is given.
std::string ResolvePathInsideFolder(const std::string& folder, const std::string& name, PathRefusal* refusal = nullptr);
