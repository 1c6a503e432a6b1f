// libFuzzer entry for preference values: any key and value of any kind goes through the store to
// its database and back, and is read through every typed getter of the player's preferences.
// Input: one byte of kind, one byte of key length, the key, then the value's bytes.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "FuzzCorpus.h"
#include "Platform/Prefs/StandardUserDefaults.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"

namespace
{
PrefsValue MakeValue(PrefsValueType type, const std::string& bytes)
{
    switch (type)
    {
        case kPrefsInteger:
        {
            int64_t integer = 0;
            std::memcpy(&integer, bytes.data(), std::min(bytes.size(), sizeof(integer)));
            return PrefsValue::Integer(integer);
        }
        case kPrefsReal:
        {
            double real = 0.0;
            std::memcpy(&real, bytes.data(), std::min(bytes.size(), sizeof(real)));
            return PrefsValue::Real(real);
        }
        case kPrefsString: return PrefsValue::String(bytes);
        case kPrefsData: break;
    }
    return PrefsValue::Data(bytes);
}

// Reals compare by value, any NaN equal to any other (the database keeps no NaN payload).
bool SameValue(const PrefsValue& a, const PrefsValue& b)
{
    const bool sameReal = a.real == b.real || (std::isnan(a.real) && std::isnan(b.real));
    return a.type == b.type && a.integer == b.integer && sameReal && a.bytes == b.bytes;
}

std::vector<uint8_t> Seed(PrefsValueType type, const std::string& key, const std::string& value)
{
    std::vector<uint8_t> seed = {static_cast<uint8_t>(type), static_cast<uint8_t>(key.size())};
    seed.insert(seed.end(), key.begin(), key.end());
    seed.insert(seed.end(), value.begin(), value.end());
    return seed;
}

FuzzSeeds MakeSeeds()
{
    const double real = 1.5e300;
    const int64_t integer = -42;
    return {Seed(kPrefsInteger, "score", std::string(reinterpret_cast<const char*>(&integer), sizeof(integer))),
            Seed(kPrefsReal, "volume", std::string(reinterpret_cast<const char*>(&real), sizeof(real))),
            Seed(kPrefsString, "name@player", "Zo\xC3\xAB"), Seed(kPrefsData, "blob", std::string("\0\1\2", 3))};
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    SetConsolePrintHook(&SwallowConsole);
    // A home of its own, so the runs never touch the user's preferences.
    static const std::string home = (std::filesystem::temp_directory_path() / ("quorl-prefs-fuzz-" + std::to_string(getpid()))).string();
    setenv("QUORL_HOME", home.c_str(), 1);
    SeedCorpusFolders(*argc, *argv, &MakeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const PrefsValueType type = static_cast<PrefsValueType>(data[0] % (kPrefsData + 1));
    const size_t keyLength = std::min<size_t>(data[1], size - 2);
    const std::string key(reinterpret_cast<const char*>(data + 2), keyLength);
    const PrefsValue value = MakeValue(type, std::string(reinterpret_cast<const char*>(data + 2 + keyLength), size - 2 - keyLength));

    PrefsStore& store = GetStandardUserDefaults();
    store.Set(PlayerPrefs::MakeKey(key), value);
    if (!PlayerPrefs::Sync())
        std::abort();
    const std::optional<PrefsValue> stored = store.Get(PlayerPrefs::MakeKey(key));
    if (!stored || !SameValue(*stored, value))
        std::abort(); // a value did not come back as it was written
    PlayerPrefs::GetInt(key);
    PlayerPrefs::GetFloat(key);
    PlayerPrefs::GetString(key);
    PlayerPrefs::HasKey(key);
    return 0;
}
