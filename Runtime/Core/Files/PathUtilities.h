#pragma once
#include <string>
#include <vector>

// Path strings with "/" as the only separator; a leading "/" makes a path absolute. No "." or
// ".." normalisation is done.

// a, exactly one "/" at the seam, then b; when one side is empty the other unchanged.
std::string JoinPath(const std::string& a, const std::string& b);
void JoinPathInto(std::string& result, const std::string& a, const std::string& b);
std::string AppendPathExtension(const std::string& path, const std::string& extension);
// The text after the last "." of the last component, without the dot.
std::string GetPathExtension(const std::string& path);
std::string StripPathExtension(const std::string& path);
std::string GetParentPath(const std::string& path);
std::string RemoveLastComponentBySeparators(const std::string& path, const char* separators);
std::string GetLastPathComponent(const std::string& path);
// A pointer into the path after its last '/', else after its last '\\', else the path itself.
const char* FileNamePartOf(const char* path);
std::string SkipFirstPathComponent(const std::string& path);
std::string RemoveLeadingSlash(const std::string& path);
void ConvertBackslashesToSlashes(char* path);
// Skips the prefix (at the start, or up to the end of its first occurrence), then any "/".
const char* SkipPathPrefix(const char* path, const char* prefix, size_t prefixLength, bool atStart);
// A name that, joined to a folder, would not stay inside it: absolute, or with a ".." component.
bool PathLeavesFolder(const std::string& name);
// The path begins with the folder (ignoring ASCII case) and the match ends at a component boundary.
bool PathStartsWithFolder(const std::string& path, const std::string& folder);
std::vector<std::string> SplitString(const char* text, size_t length, char separator);
