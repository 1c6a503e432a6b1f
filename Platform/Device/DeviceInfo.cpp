#include "Platform/Device/DeviceInfo.h"

#include <utility>

namespace
{
const uint64_t kBytesPerMB = 1024 * 1024;
}

DeviceInfo::DeviceInfo(DeviceFactSource source) : m_Source(std::move(source)) {}

void DeviceInfo::ReplaceSource(DeviceFactSource source)
{
    ScopedMutexLock lock(m_Mutex);
    m_Source = std::move(source);
    m_ModelIdentifier.clear();
    m_DotsPerInch = -1.0f;
    m_ProcessorCount = -1;
    m_PhysicalMemoryMB = 0;
    m_SystemName.clear();
    m_SystemVersion.clear();
    m_VendorIdentifier.clear();
    m_PreferredLanguage.clear();
    m_AdvertisingIdentifier.clear();
}

std::string DeviceInfo::CachedText(std::string& cache, const std::function<std::string()>& query)
{
    ScopedMutexLock lock(m_Mutex);
    if (cache.empty())
        cache = query();
    return cache;
}

std::string DeviceInfo::GetDeviceModelIdentifier() { return CachedText(m_ModelIdentifier, m_Source.modelIdentifier); }
std::string DeviceInfo::GetSystemName() { return CachedText(m_SystemName, m_Source.systemName); }
std::string DeviceInfo::GetSystemVersion() { return CachedText(m_SystemVersion, m_Source.systemVersion); }
std::string DeviceInfo::GetVendorIdentifier() { return CachedText(m_VendorIdentifier, m_Source.vendorIdentifier); }
std::string DeviceInfo::GetPreferredLanguage() { return CachedText(m_PreferredLanguage, m_Source.preferredLanguage); }

std::string DeviceInfo::GetProcessorType()
{
    ScopedMutexLock lock(m_Mutex);
    return m_Source.processorType();
}

DeviceModelCode DeviceInfo::GetDeviceModelCode()
{
    return LookupDeviceModel(GetDeviceModelIdentifier().c_str()).code;
}

float DeviceInfo::GetDeviceDPI()
{
    const std::string identifier = GetDeviceModelIdentifier();
    ScopedMutexLock lock(m_Mutex);
    if (m_DotsPerInch < 0.0f)
        m_DotsPerInch = LookupDeviceModel(identifier.c_str()).dotsPerInch;
    return m_DotsPerInch;
}

bool DeviceInfo::IsStylusCapableModel() { return IsStylusCapableModelCode(GetDeviceModelCode()); }

int DeviceInfo::QueryProcessorCount()
{
    ScopedMutexLock lock(m_Mutex);
    if (m_ProcessorCount <= 0)
        m_ProcessorCount = m_Source.processorCount();
    return m_ProcessorCount;
}

int DeviceInfo::GetPhysicalMemoryMB()
{
    ScopedMutexLock lock(m_Mutex);
    if (m_PhysicalMemoryMB == 0)
        m_PhysicalMemoryMB = static_cast<int>(m_Source.physicalMemoryBytes() / kBytesPerMB);
    return m_PhysicalMemoryMB;
}

std::string DeviceInfo::GetAdvertisingIdentifier()
{
    ScopedMutexLock lock(m_Mutex);
    const std::optional<AdvertisingInfo> manager = m_Source.advertisingManager();
    if (manager.has_value() && !manager->identifier.empty())
        m_AdvertisingIdentifier = manager->identifier;
    return m_AdvertisingIdentifier;
}

bool DeviceInfo::IsAdvertisingTrackingEnabled()
{
    ScopedMutexLock lock(m_Mutex);
    const std::optional<AdvertisingInfo> manager = m_Source.advertisingManager();
    return manager.has_value() && manager->trackingEnabled;
}

DeviceInfo& GetDeviceInfo()
{
    static DeviceInfo deviceInfo(MachineDeviceFactSource());
    return deviceInfo;
}

std::string GetDeviceModelIdentifier() { return GetDeviceInfo().GetDeviceModelIdentifier(); }
DeviceModelCode GetDeviceModelCode() { return GetDeviceInfo().GetDeviceModelCode(); }
float GetDeviceDPI() { return GetDeviceInfo().GetDeviceDPI(); }
bool IsStylusCapableModel() { return GetDeviceInfo().IsStylusCapableModel(); }
int QueryProcessorCount() { return GetDeviceInfo().QueryProcessorCount(); }
std::string GetSystemName() { return GetDeviceInfo().GetSystemName(); }
std::string GetSystemVersion() { return GetDeviceInfo().GetSystemVersion(); }
std::string GetVendorIdentifier() { return GetDeviceInfo().GetVendorIdentifier(); }
std::string GetPreferredLanguage() { return GetDeviceInfo().GetPreferredLanguage(); }
std::string GetAdvertisingIdentifier() { return GetDeviceInfo().GetAdvertisingIdentifier(); }
bool IsAdvertisingTrackingEnabled() { return GetDeviceInfo().IsAdvertisingTrackingEnabled(); }

int GetCapturePermission(int captureKind)
{
    const int kVideo = 1, kAudio = 2;
    const int kAuthorised = 1, kDenied = 2;
    // Linux asks no permission for cameras and microphones: both kinds count as authorised.
    return captureKind == kVideo || captureKind == kAudio ? kAuthorised : kDenied;
}
