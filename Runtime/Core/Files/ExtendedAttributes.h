#pragma once

// Sets and removes one-byte extended attributes of files. The local file system marks files left
// out of backups with one; tests put a fake in its place.
class ExtendedAttributes
{
public:
    virtual ~ExtendedAttributes() = default;
    virtual bool Set(const char* path, const char* name, unsigned char value) = 0;
    virtual bool Remove(const char* path, const char* name) = 0;
};

// The Linux "user." attributes. File systems that refuse them (tmpfs, overlay) make both calls
// answer false.
class UserExtendedAttributes : public ExtendedAttributes
{
public:
    bool Set(const char* path, const char* name, unsigned char value) override;
    bool Remove(const char* path, const char* name) override;
};
