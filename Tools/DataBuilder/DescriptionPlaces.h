#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Where things stand in a description's text, so that a fault names the line and column a person
// edits rather than an index or a byte offset.
namespace DescriptionPlaces
{
// "LINE:COLUMN", both counted from 1, of the byte offset in text.
std::string LineAndColumn(const std::string& text, size_t offset);

// The "LINE:COLUMN" of each element of the top-level "objects" array, in order; shorter (or
// empty) when the text is no such description.
std::vector<std::string> ObjectPlaces(const std::string& text);

// A parser message that ends its place with "offset N" says "LINE:COLUMN: " first instead.
std::string WithLineAndColumn(const std::string& text, const std::string& parseError);
}
