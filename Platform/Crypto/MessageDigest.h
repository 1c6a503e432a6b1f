#pragma once
#include <cstddef>
#include <string>

// Message digests through OpenSSL's libcrypto, which is opened on first use: most runs never make
// one, and linking it cost every start its relocation. Both answer an empty string (and log why)
// when the library cannot be loaded.

// SHA-1 of the bytes as 40 lower-case hex characters (names of bundle-cache entries).
std::string Sha1HexString(const void* bytes, size_t length);
// MD5 of the bytes as 32 lower-case hex characters.
std::string Md5HexString(const void* bytes, size_t length);
