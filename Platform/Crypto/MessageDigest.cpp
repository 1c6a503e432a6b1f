#include "Platform/Crypto/MessageDigest.h"

#include <openssl/evp.h>

#include "Platform/OptionalSharedObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
#define QUORL_CRYPTO_FUNCTIONS(X) X(EVP_Digest) X(EVP_sha1) X(EVP_md5)

struct CryptoLibrary
{
    QUORL_CRYPTO_FUNCTIONS(QUORL_FUNCTION_POINTER)
};

const CryptoLibrary* GetCryptoLibrary()
{
    return QUORL_LOAD_LISTED_FUNCTIONS(CryptoLibrary, QUORL_CRYPTO_FUNCTIONS, "libcrypto.so.3",
                                       "bundle-cache names and hardware reports cannot be made");
}

template<typename Algorithm>
std::string DigestHexString(Algorithm CryptoLibrary::*algorithm, const void* bytes, size_t length)
{
    const CryptoLibrary* crypto = GetCryptoLibrary();
    if (crypto == nullptr)
        return std::string();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (crypto->EVP_Digest(bytes, length, digest, &digestLength, (crypto->*algorithm)(), nullptr) != 1)
    {
        ErrorString("Computing a message digest failed");
        return std::string();
    }
    return BytesToHexString(digest, digestLength);
}
}

std::string Sha1HexString(const void* bytes, size_t length)
{
    return DigestHexString(&CryptoLibrary::EVP_sha1, bytes, length);
}

std::string Md5HexString(const void* bytes, size_t length)
{
    return DigestHexString(&CryptoLibrary::EVP_md5, bytes, length);
}
