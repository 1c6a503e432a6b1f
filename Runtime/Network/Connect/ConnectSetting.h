#pragma once
#include <string>

// A value of the connect services' configuration (an environment variable); empty when unset.
std::string GetConnectSetting(const char* name);
