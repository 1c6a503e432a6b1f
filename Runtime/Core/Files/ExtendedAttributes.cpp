/*
 * Keeps one byte under a "user." name and turns the system calls' zero result into true.
 */
#include "Runtime/Core/Files/ExtendedAttributes.h"

#include <string>
#include <sys/xattr.h>

namespace
{
std::string UserAttributeName(const char* name)
{
    return std::string("user.") + name;
}
}

bool UserExtendedAttributes::Set(const char* path, const char* name, unsigned char value)
{
    // Flags of 0 let the call either create the attribute or replace its value.
    return setxattr(path, UserAttributeName(name).c_str(), &value, 1, 0) == 0;
}

bool UserExtendedAttributes::Remove(const char* path, const char* name)
{
    return removexattr(path, UserAttributeName(name).c_str()) == 0;
}
