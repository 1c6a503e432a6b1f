#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One host of a master server's list.
struct HostData
{
    int32_t useNat = 0;
    // The game type that was queried.
    std::string gameType;
    std::string gameName;
    int32_t connectedPlayers = 0;
    int32_t playerLimit = 0;
    std::vector<std::string> IP;
    int32_t port = 0;
    bool passwordProtected = false;
    std::string comment;
    // The text the master server appends to each row.
    std::string extraText;
};
