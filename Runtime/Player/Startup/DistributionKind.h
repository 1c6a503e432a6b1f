#pragma once
#include <cstdint>
#include <string>

// How the application was signed for distribution, from the provisioning profile embedded in its
// bundle ("embedded.mobileprovision"): none (a store or desktop install), a profile without a
// device list, development (devices listed, debugging allowed), ad hoc (devices listed, no
// debugging) or enterprise (the profile provisions every device).
enum class DistributionKind : int32_t
{
    kNoProfile = 0,
    kProfileWithoutDevices = 1,
    kDevelopment = 2,
    kAdHoc = 3,
    kEnterprise = 4,
};

// The kind a profile file's text declares: the property list between "<plist" and "</plist>"
// (a text without both has no profile).
DistributionKind DistributionKindOfProfile(const std::string& profileText);
