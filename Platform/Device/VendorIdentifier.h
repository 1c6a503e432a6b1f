#pragma once
#include <string>

// The identifier that stays the same for this application on this machine: a random UUID
// ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F") made on first use and kept in the file
// "VendorIdentifier" of the given folder. When the folder cannot hold it, a new identifier is
// returned each time it is asked for; empty when the folder is empty.
std::string LoadOrCreateVendorIdentifier(const std::string& folder);
