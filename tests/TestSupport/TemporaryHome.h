#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

// Sets an environment variable for the life of the object and puts the old value back after.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = std::getenv(name))
            m_Old = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironmentVariable()
    {
        if (m_Old)
            setenv(m_Name.c_str(), m_Old->c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name;
    std::optional<std::string> m_Old;
};

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorl-test-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        m_Path = made != nullptr ? made : "";
    }
    ~TemporaryFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// A temporary application home: QUORL_HOME points at a fresh folder while the object lives.
class TemporaryHome
{
public:
    TemporaryHome() : m_Variable("QUORL_HOME", m_Folder.Path().c_str()) {}
    const std::string& Path() const { return m_Folder.Path(); }

private:
    TemporaryFolder m_Folder;
    ScopedEnvironmentVariable m_Variable;
};
