#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

// Checks GLSL stage texts with glslangValidator, the reference compiler, in one run of it for all
// of them: starting it once per stage had cost a test several seconds. The texts are written to a
// folder of this process's own (suites running at once must not write or remove each other's
// files), which goes when the checker does.
class GlslReferenceCompiler
{
public:
    GlslReferenceCompiler()
        : m_Folder(std::filesystem::temp_directory_path() / ("quorl-glsl-" + std::to_string(::getpid()) + "-" + std::to_string(s_Instances++)))
    {
        std::filesystem::create_directories(m_Folder);
    }
    ~GlslReferenceCompiler() { std::filesystem::remove_all(m_Folder); }
    GlslReferenceCompiler(const GlslReferenceCompiler&) = delete;
    GlslReferenceCompiler& operator=(const GlslReferenceCompiler&) = delete;

    // `stage` is what the compiler takes the file's extension for: "vert" or "frag".
    void Add(const std::string& label, const std::string& source, const char* stage)
    {
        const std::string path = (m_Folder / (std::to_string(m_Texts.size()) + "." + stage)).string();
        std::ofstream(path) << source;
        m_Texts.push_back({ label, path });
    }

    size_t Count() const { return m_Texts.size(); }

    // Compiles every text added so far: one entry per text the compiler refused, its label and the
    // compiler's messages about it (or everything it printed, when it failed without naming a text).
    std::vector<std::string> Failures() const
    {
        if (m_Texts.empty())
            return {};
        std::string command = "glslangValidator";
        for (const Text& text : m_Texts)
            command += " '" + text.path + "'";
        std::string output;
        const int status = Run(command + " 2>&1", output);
        std::vector<std::string> failures;
        for (size_t i = 0; i < m_Texts.size(); ++i)
        {
            const std::string messages = MessagesAbout(output, i);
            if (messages.find("ERROR") != std::string::npos)
                failures.push_back(m_Texts[i].label + "\n" + messages);
        }
        if (status != 0 && failures.empty())
            failures.push_back("glslangValidator failed (status " + std::to_string(status) + "):\n" + output);
        return failures;
    }

private:
    struct Text
    {
        std::string label;
        std::string path;
    };

    static int Run(const std::string& command, std::string& output)
    {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr)
            return -1;
        char buffer[512];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
            output += buffer;
        return ::pclose(pipe);
    }

    // The compiler prints each file's name on a line of its own, then what it says about that file.
    std::string MessagesAbout(const std::string& output, size_t index) const
    {
        const std::string heading = m_Texts[index].path + "\n";
        const size_t start = output.find(heading);
        if (start == std::string::npos)
            return {};
        const size_t from = start + heading.size();
        size_t to = output.size();
        if (index + 1 < m_Texts.size())
        {
            const size_t next = output.find(m_Texts[index + 1].path + "\n", from);
            to = next == std::string::npos ? to : next;
        }
        return output.substr(from, to - from);
    }

    static inline int s_Instances = 0;
    std::filesystem::path m_Folder;
    std::vector<Text> m_Texts;
};

// A test failure for each text the reference compiler refuses.
inline void ExpectReferenceCompilerAcceptsAll(const GlslReferenceCompiler& compiler)
{
    for (const std::string& failure : compiler.Failures())
        ADD_FAILURE() << failure;
}
