#include "Runtime/Network/Connect/HardwareStatsReport.h"

#include <cstdio>
#include <cstring>

#include "Platform/Device/DeviceInfo.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Platform/Crypto/MessageDigest.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Network/Connect/ConnectSetting.h"
#include "Runtime/Network/Connect/QuorlConnectSettings.h"
#include "Runtime/Network/WebRequest/WWW.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/Shell/PlatformQueries.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Objects/Shell/ShellSystemInfo.h"
#include "Runtime/Objects/Settings/YesNoSettings.h"

namespace
{
const char* const kStatsDoneKey = "StatsDone";
const char* const kReportPath = "/HWStats.cgi";


bool MustEncode(unsigned char byte)
{
    return byte < 0x20 || byte > 0x7E || std::strchr("\"@&;:<>=?'/\\!#%+", byte) != nullptr;
}

uint32_t Bit(int index, bool set) { return set ? 1u << index : 0u; }

uint32_t TextureBits(const DeviceCapabilities& caps)
{
    static constexpr int kFormats[] = { 12, 33, 34, 36, 47, 57, 20, 17, 18 };
    uint32_t bits = 1;
    for (int i = 0; i < 9; ++i)
        bits |= Bit(i + 1, caps.textureFormatSupported[kFormats[i]]);
    return bits;
}

uint32_t RenderTargetBits(const DeviceCapabilities& caps)
{
    static constexpr int kFormats[] = { 1, 3, 2, 11, 8, 14, 13 };
    uint32_t bits = 1;
    for (int i = 0; i < 7; ++i)
        bits |= Bit(i + 1, caps.renderTextureFormatSupported[kFormats[i]]);
    return bits;
}

uint32_t GraphicsFlags(const DeviceCapabilities& caps)
{
    const bool capabilities[] = { caps.hasAnisoFilter,    caps.hasTextureMaxLevel,    caps.hasStereo,
                                  caps.hasMultisampledRenderbuffers, caps.hasMultisampledRenderToTexture,
                                  caps.hasBlendMinMax,    caps.hasBlendAdvanced,      caps.hasTimerQuery,
                                  caps.hasHalfFloatFilter, caps.hasFloatFilter,       caps.hasCompute,
                                  caps.hasInstancing,     caps.hasDepthTexture };
    uint32_t bits = 1 | Bit(1, caps.graphicsTier == 2);
    for (int i = 0; i < 13; ++i)
        bits |= Bit(i + 2, capabilities[i]);
    return bits | Bit(15, GetGfxThreadingKind() == kGfxThreadingClientThreaded);
}

uint32_t SensorBits(const std::string& deviceModel)
{
    return Bit(0, ShellIsGyroAvailable()) | Bit(1, PlatformHasFeatureBit1()) | Bit(2, PlatformHasFeatureBit2()) |
           Bit(5, deviceModel.rfind("iPhone", 0) == 0) | Bit(6, IsStylusCapableModel());
}

uint32_t BuildFlags(const DeviceCapabilities& caps)
{
    uint32_t bits = Bit(6, true) | Bit(11, true) | Bit(24, caps.hasCompute) | Bit(25, caps.hasInstancing) |
                    Bit(30, true) | Bit(31, true);
    if (BuildSettings::Get() != nullptr)
    {
        const BuildEdition edition = BuildEdition::OfThisBuild();
        bits |= Bit(0, edition.professional) | Bit(1, edition.team) | Bit(3, edition.professional && edition.team);
    }
    return bits;
}

void Append(std::string& form, const char* field, const std::string& value)
{
    form += field;
    form += value;
}

void AppendNumber(std::string& form, const char* field, long long value) { Append(form, field, std::to_string(value)); }

WWW* s_Report = nullptr;

void ReleaseReport()
{
    if (s_Report != nullptr)
        s_Report->Release();
    s_Report = nullptr;
}

void StartReportHolder(void*) { GlobalCallbacks::Get().initializedEngineGraphics.Register(&SendHardwareReport); }

void StopReportHolder(void*)
{
    GlobalCallbacks::Get().initializedEngineGraphics.Unregister(&SendHardwareReport);
    ReleaseReport();
}
} // namespace

std::string FormEncode(std::string_view text)
{
    static const char kHex[] = "0123456789abcdef";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == ' ')
            encoded += '+';
        else if (MustEncode(byte))
        {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
        else
            encoded += c;
    }
    return encoded;
}

std::string RemoveDriverFromGraphicsVersion(const std::string& version, const std::string& driver)
{
    if (driver.empty() || driver.size() > version.size())
        return version;
    const size_t at = version.find(driver);
    if (at == std::string::npos || at < 2)
        return version;
    std::string cleaned = version;
    cleaned.erase(at - 1, driver.size() + 1);
    return cleaned;
}

StatsReportIdentity StatsReportIdentity::Gather()
{
    StatsReportIdentity identity;
    if (const PlayerSettings* player = PlayerSettings::GetIfExists())
    {
        identity.appId = player->bundleIdentifier.c_str();
        identity.projectId = player->cloudProjectId.c_str();
    }
    if (QuorlConnectSettings* connect = QuorlConnectSettings::GetIfExists())
        identity.cloudUserId = connect->GetCloudUserId();
    return identity;
}

HardwareStatsReport HardwareStatsReport::Gather()
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    HardwareStatsReport report;
    report.device = ConnectDeviceFacts::Gather();
    report.identity = StatsReportIdentity::Gather();
    report.graphicsName = caps.rendererName;
    report.graphicsVendor = caps.vendorName;
    report.graphicsVersion = caps.versionName;
    report.graphicsDriver = caps.driverVersionName;
    report.shaderLevel = caps.shaderLevel;
    if (HasMainGfxDevice())
        report.graphicsApi = static_cast<int32_t>(GetMainGfxDevice().GetRenderer());
    report.textureBits = TextureBits(caps);
    report.renderTargetBits = RenderTargetBits(caps);
    report.graphicsFlags = GraphicsFlags(caps);
    report.sensorBits = SensorBits(report.device.deviceModel);
    report.buildFlags = BuildFlags(caps);
    return report;
}

std::string HardwareStatsReport::Signature(const std::string& signatureKey) const
{
    const std::string text = signatureKey + device.deviceUniqueId + device.operatingSystem + device.processorType +
                             graphicsName + graphicsVendor + RemoveDriverFromGraphicsVersion(graphicsVersion, graphicsDriver);
    return Md5HexString(text.data(), text.size());
}

std::string HardwareStatsReport::ToForm(const std::string& signatureKey) const
{
    std::string form;
    Append(form, "os=", FormEncode(device.operatingSystem));
    Append(form, "&cpu=", FormEncode(device.processorType));
    Append(form, "&gfxname=", FormEncode(graphicsName));
    Append(form, "&gfxvendor=", FormEncode(graphicsVendor));
    Append(form, "&gfxversion=", FormEncode(RemoveDriverFromGraphicsVersion(graphicsVersion, graphicsDriver)));
    Append(form, "&gfxdriver=", FormEncode(graphicsDriver));
    AppendNumber(form, "&gfxshader=", shaderLevel);
    if (graphicsApi)
        AppendNumber(form, "&gfxapi=", *graphicsApi);
    AppendNumber(form, "&gfxtex=", textureBits);
    AppendNumber(form, "&gfxrt=", renderTargetBits);
    AppendNumber(form, "&gfxflags=", graphicsFlags);
    AppendNumber(form, "&cpucount=", device.processorCount);
    AppendNumber(form, "&cpufreq=", device.processorFrequency);
    AppendNumber(form, "&ram=", device.systemMemoryMB);
    AppendNumber(form, "&vram=", device.graphicsMemoryMB);
    Append(form, "&screen=", FormEncode(device.ScreenSizeText()));
    AppendNumber(form, "&dpi=", device.screenDpi);
    AppendNumber(form, "&platform=", device.platform);
    Append(form, "&lang=", FormEncode(device.systemLanguage));
    AppendNumber(form, "&sensors=", sensorBits);
    AppendNumber(form, "&flags=", buildFlags);
    Append(form, "&hash=", Signature(signatureKey));
    Append(form, "&appId=", FormEncode(identity.appId));
    Append(form, "&debug=", device.debugBuild ? "1" : "0");
    Append(form, "&uuid=", device.deviceUniqueId);
    Append(form, "&model=", device.deviceModel);
    Append(form, "&quorl=", device.engineVersion);
    Append(form, "&build=", device.buildVersion);
    if (!identity.projectId.empty())
        Append(form, "&projectId=", identity.projectId);
    if (identity.cloudUserId)
        Append(form, "&quorlId=", *identity.cloudUserId);
    return form;
}

std::string HardwareUpdateForm(const ConnectDeviceFacts& device, const StatsReportIdentity& identity)
{
    std::string form;
    if (identity.cloudUserId)
        Append(form, "&quorlId=", *identity.cloudUserId);
    Append(form, "&quorl=", device.engineVersion);
    Append(form, "&os=", device.operatingSystem);
    if (!device.deviceUniqueId.empty())
        Append(form, "&uuid=", device.deviceUniqueId);
    AppendNumber(form, "&platform=", device.platform);
    Append(form, "&lang=", FormEncode(device.systemLanguage));
    Append(form, "&appId=", FormEncode(identity.appId));
    if (!identity.projectId.empty())
        Append(form, "&projectId=", identity.projectId);
    return form;
}

WWW* PostStatsForm(const char* path, const std::string& form)
{
    const std::string server = GetConnectSetting("QUORL_STATS_URL");
    if (server.empty())
    {
        PostLogMessageOnce("No statistics server is configured (QUORL_STATS_URL): hardware reports are not sent.", kLogModeLog);
        return nullptr;
    }
    const WWW::HeaderMap headers { { "Content-Type", "application/x-www-form-urlencoded" } };
    return WWW::Create((server + path).c_str(), form.data(), form.size(), headers);
}

void SendHardwareReport()
{
    if (!IsInteractiveSession())
        return;
    const PlayerSettings* player = PlayerSettings::GetIfExists();
    if ((player != nullptr && !player->GetSubmitAnalytics()) || GetBoolSetting(kStatsDoneKey, false))
        return;
    // Unconfigured is the default of every build (no server is built in): nothing is sent and
    // "StatsDone" stays unset, so a configured run still reports.
    if (GetConnectSetting("QUORL_STATS_URL").empty())
        return;
    const std::string configuredKey = GetConnectSetting("QUORL_STATS_SIGNATURE");
    const std::string signatureKey = configuredKey.empty() ? kDefaultStatsSignatureKey : configuredKey;
    // Marked before sending: a report that fails is not tried again.
    SetBoolSetting(kStatsDoneKey, true);
    ReleaseReport();
    s_Report = PostStatsForm(kReportPath, HardwareStatsReport::Gather().ToForm(signatureKey));
}

void RegisterHardwareStatsReport()
{
    RegisterInitAndCleanup(&StartReportHolder, &StopReportHolder);
}
