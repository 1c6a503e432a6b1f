/*
 * Classifies a provisioning profile by plain text search, without an XML parser.
 * DistributionKindOfProfile cuts out the property list, and the helpers then find a key in it and
 * test the literal text that follows. The checks run in a fixed order and the first that applies
 * decides, so a profile for all devices is never judged by its device list.
 */
#include "Runtime/Player/Startup/DistributionKind.h"

#include <cctype>

namespace
{
// The text after "<key>name</key>" and the blanks that follow, or empty without the key.
std::string AfterKey(const std::string& plist, const char* name)
{
    const std::string key = std::string("<key>") + name + "</key>";
    size_t at = plist.find(key);
    if (at == std::string::npos)
        return std::string();
    at += key.size();
    while (at < plist.size() && std::isspace(static_cast<unsigned char>(plist[at])))
        ++at;
    return plist.substr(at);
}

bool IsTrue(const std::string& plist, const char* name) { return AfterKey(plist, name).rfind("<true/>", 0) == 0; }

// An array with at least one element (an empty one is "<array/>" or "<array></array>").
bool IsNonEmptyArray(const std::string& plist, const char* name)
{
    const std::string value = AfterKey(plist, name);
    if (value.rfind("<array>", 0) != 0)
        return false;
    // 7 is the length of "<array>". For "<array> </array>" the loop moves from 7 to 8 and finds
    // the closing tag there, so the array counts as empty.
    size_t at = 7;
    while (at < value.size() && std::isspace(static_cast<unsigned char>(value[at])))
        ++at;
    return value.compare(at, 8, "</array>") != 0;
}
}

DistributionKind DistributionKindOfProfile(const std::string& profileText)
{
    const size_t start = profileText.find("<plist");
    // Searching from the opening tag ignores a stray "</plist>" before it. A missing opening tag
    // also gives npos here, so one test covers both.
    const size_t end = start == std::string::npos ? std::string::npos : profileText.find("</plist>", start);
    if (end == std::string::npos)
        return DistributionKind::kNoProfile;
    const std::string plist = profileText.substr(start, end - start);
    if (IsTrue(plist, "ProvisionsAllDevices"))
        return DistributionKind::kEnterprise;
    if (!IsNonEmptyArray(plist, "ProvisionedDevices"))
        return DistributionKind::kProfileWithoutDevices;
    // The flag is looked up only in the text after the Entitlements key. Without that key the text
    // is empty, which gives kAdHoc.
    return IsTrue(AfterKey(plist, "Entitlements"), "get-task-allow") ? DistributionKind::kDevelopment : DistributionKind::kAdHoc;
}
