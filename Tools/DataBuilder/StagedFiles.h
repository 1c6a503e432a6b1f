#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The output files of one build, each written under a temporary name beside its place and moved
// there only when the whole build has succeeded: a build that fails, or is stopped, leaves no
// output behind and keeps an earlier output whole. Temporaries not committed are removed.
class StagedFiles
{
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    // A new, empty temporary file beside path, to be written by name; false with a message when
    // the folder cannot take one.
    bool Stage(const std::string& path, std::string& temporary, std::string& error);
    bool Write(const std::string& path, const void* bytes, size_t size, std::string& error);
    // Moves every staged file into its place, in the order staged; a place that already holds the
    // same bytes keeps its file.
    bool Commit(std::string& error);

private:
    struct Staged
    {
        std::string path;
        std::string temporary;
    };
    std::vector<Staged> m_Files;
};
