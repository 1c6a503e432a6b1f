/*
 * Both digests go through one helper around OpenSSL's one-shot EVP_Digest; the algorithm passed in
 * decides the length of the text, 40 characters for SHA-1 and 32 for MD5.
 */
#include "Runtime/Core/Hash/Sha1.h"

#include <openssl/evp.h>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
std::string DigestHexString(const EVP_MD* algorithm, const void* bytes, size_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    // A failure is logged and gives an empty string, which no successful digest does.
    if (EVP_Digest(bytes, length, digest, &digestLength, algorithm, nullptr) != 1)
    {
        ErrorString("Computing a message digest failed");
        return std::string();
    }
    return BytesToHexString(digest, digestLength);
}
}

std::string Sha1HexString(const void* bytes, size_t length)
{
    return DigestHexString(EVP_sha1(), bytes, length);
}

std::string Md5HexString(const void* bytes, size_t length)
{
    return DigestHexString(EVP_md5(), bytes, length);
}
