#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Runtime/Network/Connect/ConnectDeviceInfo.h"

class WWW;

// Percent-encodes the bytes a form value cannot carry as they are (lowercase hex); a space
// becomes "+".
std::string FormEncode(std::string_view text);

// A graphics version text that repeats the driver text after the API text ("API driver") is
// shortened to the API text: the driver text and the one character before it go when the driver
// text starts at index 2 or later.
std::string RemoveDriverFromGraphicsVersion(const std::string& version, const std::string& driver);

// The identifiers both hardware reports name the application and the player by.
struct StatsReportIdentity
{
    std::string appId;                      // the bundle identifier
    std::string projectId;                  // the cloud project id, may be empty
    std::optional<std::string> cloudUserId; // present when the connect settings exist

    static StatsReportIdentity Gather();
};

// The full description of the hardware sent once per installation.
struct HardwareStatsReport
{
    ConnectDeviceFacts device;
    StatsReportIdentity identity;
    std::string graphicsName;
    std::string graphicsVendor;
    std::string graphicsVersion;
    std::string graphicsDriver;
    int32_t shaderLevel = 0;
    std::optional<int32_t> graphicsApi; // the main device's renderer, when one exists
    uint32_t textureBits = 0;
    uint32_t renderTargetBits = 0;
    uint32_t graphicsFlags = 0;
    uint32_t sensorBits = 0;
    uint32_t buildFlags = 0;

    static HardwareStatsReport Gather();
    // MD5 of the signature key and the identifying texts, as 32 lowercase hex digits.
    std::string Signature(const std::string& signatureKey) const;
    std::string ToForm(const std::string& signatureKey) const;
};

// The short form re-sent when the player comes back after a long pause; begins with "&".
std::string HardwareUpdateForm(const ConnectDeviceFacts& device, const StatsReportIdentity& identity);

// Posts a form to a path of the statistics server named by the QUORL_STATS_URL setting. Without
// that setting nothing is sent (said once in the log) and null is returned.
WWW* PostStatsForm(const char* path, const std::string& form);

// The text the statistics server recognises this engine's reports by, unless the
// QUORL_STATS_SIGNATURE setting gives another: the same in every build that talks to one server.
inline constexpr const char* kDefaultStatsSignatureKey = "QuorlHardwareStatsReport2026";
static_assert(std::char_traits<char>::length(kDefaultStatsSignatureKey) == 28);

// Sends the hardware report unless this installation already did, the session is not
// interactive, the player chose not to submit analytics, or no statistics server is configured.
void SendHardwareReport();

// Sends the report once the engine's graphics have started; the request is kept until shutdown.
void RegisterHardwareStatsReport();
