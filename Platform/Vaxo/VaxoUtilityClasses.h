#pragma once

// Registers the class library's utility classes into the core library image, after its object,
// string, exception and collection classes: random numbers, math, the environment, text
// encodings, streams, files, folders and paths, time zones, the generic delegates, comparer
// interfaces and HashSet<T>, the Hashtable's enumerator, and the members of Array, Enum, String,
// Char, Convert and Type beyond their first ones.
namespace Vaxo
{
void RegisterUtilityClasses(const char* image);
}
