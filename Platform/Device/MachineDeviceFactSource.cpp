#include "Platform/Device/ApplicationFolders.h"
#include "Platform/Device/DeviceFactSource.h"
#include "Platform/Device/LocaleLanguage.h"
#include "Platform/Device/VendorIdentifier.h"

#include <sys/utsname.h>
#include <unistd.h>

namespace
{
// One field of uname; empty when the call fails.
template<size_t N>
std::string UnameField(char (utsname::*field)[N])
{
    utsname name;
    return uname(&name) == 0 ? std::string(name.*field) : std::string();
}

int OnlineProcessorCount()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 0;
}

uint64_t PhysicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) : 0;
}
} // namespace

DeviceFactSource MachineDeviceFactSource()
{
    DeviceFactSource source;
    source.modelIdentifier = [] { return UnameField(&utsname::machine); };
    source.processorType = [] { return UnameField(&utsname::machine); };
    source.processorCount = OnlineProcessorCount;
    source.physicalMemoryBytes = PhysicalMemoryBytes;
    source.systemName = [] { return UnameField(&utsname::sysname); };
    source.systemVersion = [] { return UnameField(&utsname::release); };
    source.vendorIdentifier = [] { return LoadOrCreateVendorIdentifier(GetLibraryFolder()); };
    source.preferredLanguage = GetEnvironmentLanguageCode;
    source.advertisingManager = [] { return std::optional<AdvertisingInfo>(); };
    return source;
}
