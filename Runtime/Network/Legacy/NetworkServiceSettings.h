#pragma once
#include <string>

// Where the legacy networking layer's outside services live. Configuration values, resolved only
// when a service is first used; tests point them at 127.0.0.1.
struct NetworkServiceSettings
{
    // The relay proxy's two default host names; the second is the one resolved.
    std::string proxyHost = "proxy.network.quorl.invalid";
    std::string proxyFallbackHost = "proxy2.network.quorl.invalid";
    // The master server's two default host names, as the proxy's.
    std::string masterServerHost = "masterserver.network.quorl.invalid";
    std::string masterServerFallbackHost = "masterserver2.network.quorl.invalid";
    // The public address GetLocalIP routes towards (no datagram is sent) to learn the local
    // address; a documentation address, so nothing ever answers it.
    std::string localAddressProbe = "192.0.2.1";
};

NetworkServiceSettings& GetNetworkServiceSettings();
