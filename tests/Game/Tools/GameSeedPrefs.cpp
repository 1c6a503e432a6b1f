// game-seed-prefs HOME KEY=INT...: writes integer preferences into the preference store of the
// home, as the game's scripts would read them, so a replayed session can start from a home where
// the menu was seen. Exits 2 on a malformed argument, writing nothing.
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Prefs/PrefsStore.h"

namespace
{
bool ParseSetting(const std::string& argument, std::pair<std::string, int32_t>& setting)
{
    const size_t equals = argument.find('=');
    if (equals == 0 || equals == std::string::npos)
        return false;
    const char* first = argument.data() + equals + 1;
    const char* last = argument.data() + argument.size();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last)
        return false;
    setting = {argument.substr(0, equals), value};
    return true;
}
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: game-seed-prefs HOME KEY=INT...\n");
        return 2;
    }
    std::vector<std::pair<std::string, int32_t>> settings;
    for (int i = 2; i < argc; ++i)
    {
        std::pair<std::string, int32_t> setting;
        if (!ParseSetting(argv[i], setting))
        {
            std::fprintf(stderr, "game-seed-prefs: not KEY=INT: %s\n", argv[i]);
            return 2;
        }
        settings.push_back(std::move(setting));
    }
    PrefsStore store;
    if (!store.Open(std::string(argv[1]) + "/Library/Preferences/UserDefaults.sqlite"))
        return 1;
    for (const auto& [key, value] : settings)
        store.Set(key, PrefsValue::Integer(value));
    return store.Commit() ? 0 : 1;
}
