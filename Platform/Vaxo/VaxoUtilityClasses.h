#pragma once

// Registers the class library's utility classes (random numbers, math, the environment, text
// encodings, streams, files, folders and paths, time zones, the extra members of String, Char, Convert and Type) into the core library image,
// after its object, string, exception and collection classes.
namespace Vaxo
{
void RegisterUtilityClasses(const char* image);
}
