#pragma once
#include "Platform/Device/DeviceFactSource.h"
#include "Platform/Device/DeviceModel.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <string>

// Device and system facts, asked of the source on first use and kept for the process. Facts the
// source cannot answer yet (empty text, no processors, no memory size, a model without a code)
// are asked again on the next call. Every answer is a copy taken under the lock, so a caller on
// any thread keeps a valid value whatever other threads ask at the same time.
class DeviceInfo
{
public:
    explicit DeviceInfo(DeviceFactSource source);

    std::string GetDeviceModelIdentifier();
    DeviceModelCode GetDeviceModelCode();
    float GetDeviceDPI();
    bool IsStylusCapableModel();
    int QueryProcessorCount();
    std::string GetProcessorType();
    int GetPhysicalMemoryMB();
    std::string GetSystemName();
    std::string GetSystemVersion();
    std::string GetVendorIdentifier();
    std::string GetPreferredLanguage();

    // The advertising identifier is read on every call while a manager exists; the last one
    // read is kept and returned (empty before the first, stale while the manager is away).
    std::string GetAdvertisingIdentifier();
    bool IsAdvertisingTrackingEnabled();

    // Asks the new source from now on; nothing kept from the old one is answered again.
    void ReplaceSource(DeviceFactSource source);

private:
    std::string CachedText(std::string& cache, const std::function<std::string()>& query);

    Mutex m_Mutex;
    DeviceFactSource m_Source;
    std::string m_ModelIdentifier;
    float m_DotsPerInch = -1.0f;
    int m_ProcessorCount = -1;
    int m_PhysicalMemoryMB = 0;
    std::string m_SystemName;
    std::string m_SystemVersion;
    std::string m_VendorIdentifier;
    std::string m_PreferredLanguage;
    std::string m_AdvertisingIdentifier;
};

// The process's device facts: the machine's unless another source was put in with
// GetDeviceInfo().ReplaceSource (headless runs and tests). The free functions ask it.
DeviceInfo& GetDeviceInfo();

std::string GetDeviceModelIdentifier();
DeviceModelCode GetDeviceModelCode();
float GetDeviceDPI();
bool IsStylusCapableModel();
int QueryProcessorCount();
std::string GetSystemName();
std::string GetSystemVersion();
std::string GetVendorIdentifier();
std::string GetPreferredLanguage();
std::string GetAdvertisingIdentifier();
bool IsAdvertisingTrackingEnabled();

// Capture permission for capture kind 1 (video) or 2 (audio): 0 not yet decided, 1 authorised,
// 2 restricted or denied. Any other kind gives 2.
int GetCapturePermission(int captureKind);
