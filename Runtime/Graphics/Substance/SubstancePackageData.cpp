/*
 * Stores one aligned copy of linked bytes per prototype name and refuses to replace it, because
 * linked-data records may borrow the stored pointer.
 */
#include "Runtime/Graphics/Substance/SubstancePackageData.h"

#include <cstdlib>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"

bool SaveLinkedData(SubstancePackageData& package, const std::string& prototypeName, const uint8_t* bytes, size_t count)
{
    if (HasLinkedData(package, prototypeName))
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return false;
    }
    // The size must be a multiple of 32, so 33 bytes reserve 64; the saved count stays 33.
    auto* copy = static_cast<uint8_t*>(std::aligned_alloc(32, (count + 31) / 32 * 32));
    if (copy == nullptr)
    {
        WarningString("Could not allocate memory for a Substance package linked data");
        return false;
    }
    std::memcpy(copy, bytes, count);
    package.savedLinkedData.emplace(prototypeName, SubstancePackageData::SavedLinkedData{{copy, std::free}, count});
    return true;
}

bool HasLinkedData(const SubstancePackageData& package, const std::string& prototypeName)
{
    return package.savedLinkedData.count(prototypeName) != 0;
}

// The result points into a std::map, so saving other names does not move it; null means that
// nothing is saved for the name.
const SubstancePackageData::SavedLinkedData* GetLinkedData(const SubstancePackageData& package, const std::string& prototypeName)
{
    auto found = package.savedLinkedData.find(prototypeName);
    return found == package.savedLinkedData.end() ? nullptr : &found->second;
}
