#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A symbolic link planted at the name a write goes through (a temporary name beside the file it
// replaces), leading to a file elsewhere that must come through the write untouched.
class PlantedLink
{
public:
    static constexpr const char* kVictimContents = "not to be overwritten";

    PlantedLink(const std::string& at, const std::string& victim) : m_At(at), m_Victim(victim)
    {
        std::filesystem::create_directories(std::filesystem::path(at).parent_path());
        std::ofstream(victim, std::ios::binary) << kVictimContents;
        std::filesystem::create_symlink(victim, at);
    }

    bool VictimIsUntouched() const
    {
        std::ifstream in(m_Victim, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == kVictimContents;
    }

    // The link is gone (replaced and renamed away, or removed), never left behind to be followed.
    bool IsGone() const { return !std::filesystem::is_symlink(std::filesystem::symlink_status(m_At)); }

private:
    std::string m_At;
    std::string m_Victim;
};
