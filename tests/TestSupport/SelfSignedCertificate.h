/*
 * The constructor builds and signs the whole certificate; the accessors lend out pointers that the
 * object still owns and frees in its destructor.
 */
#pragma once
// A throw-away certificate for 127.0.0.1, signed by its own key: what a TLS client that verifies
// its peers must refuse.
#include <openssl/evp.h>
#include <openssl/x509.h>

class SelfSignedCertificate
{
public:
    SelfSignedCertificate() : m_Key(EVP_EC_gen("P-256")), m_Certificate(X509_new())
    {
        // The version field counts from zero, so 2 means X.509 v3.
        X509_set_version(m_Certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(m_Certificate), 1);
        // Offsets are seconds from now: valid from an hour ago until a day ahead.
        X509_gmtime_adj(X509_getm_notBefore(m_Certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(m_Certificate), 24 * 3600);
        X509_set_pubkey(m_Certificate, m_Key);
        X509_NAME* name = X509_get_subject_name(m_Certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(m_Certificate, name);
        // The signature covers the fields set above, so it has to come last.
        X509_sign(m_Certificate, m_Key, EVP_sha256());
    }
    ~SelfSignedCertificate()
    {
        X509_free(m_Certificate);
        EVP_PKEY_free(m_Key);
    }
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    X509* Certificate() const { return m_Certificate; }
    EVP_PKEY* Key() const { return m_Key; }

private:
    EVP_PKEY* m_Key;
    X509* m_Certificate;
};
