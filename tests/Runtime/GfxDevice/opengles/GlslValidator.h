#pragma once
// The reference GLSL compiler as an outside check of the texts the GL layer compiles.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace glsltest
{
// Runs glslangValidator once on all the files; its output when it refuses one, else empty.
inline std::string ValidatorComplaints(const std::vector<std::string>& paths)
{
    std::string command = "glslangValidator";
    for (const std::string& path : paths)
        command += " " + path;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return "glslangValidator could not be started";
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        output += buffer;
    const int status = pclose(pipe);
    return status == 0 ? "" : output + " (exit status " + std::to_string(status) + ")";
}

// Collects shader texts as files of a folder (the extension names the stage).
class ShaderFiles
{
public:
    explicit ShaderFiles(std::string folder) : m_Folder(std::move(folder)) {}
    void Add(const std::string& name, const std::string& source)
    {
        m_Paths.push_back(m_Folder + "/" + name);
        std::ofstream(m_Paths.back()) << source;
    }
    std::string Complaints() const { return ValidatorComplaints(m_Paths); }

private:
    std::string m_Folder;
    std::vector<std::string> m_Paths;
};
}
