/*
 * Handles the paths of a project folder through std::filesystem: creating it from a template,
 * listing its descriptions and naming the output of each. The functions share no state, and what
 * Descriptions returns can be passed on to OutputFor.
 */
#include "Tools/DataBuilder/ProjectFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace ProjectFolder
{
bool CreateFromTemplate(const std::string& templateFolder, const std::string& folder, std::string& error)
{
    std::error_code code;
    if (!fs::is_directory(templateFolder, code))
    {
        error = "the template folder " + templateFolder + " is missing";
        return false;
    }
    if (fs::exists(folder, code) && !(fs::is_directory(folder, code) && fs::is_empty(folder, code)))
    {
        error = folder + " already exists and is not an empty folder";
        return false;
    }
    // An existing empty folder makes this return false without setting an error, so `code` is
    // tested and not the result.
    fs::create_directories(folder, code);
    if (!code)
        fs::copy(templateFolder, folder, fs::copy_options::recursive, code);
    if (code)
    {
        error = "cannot copy the template into " + folder + ": " + code.message();
        return false;
    }
    return true;
}

std::vector<std::string> Descriptions(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code code;
    // A folder that cannot be opened yields an empty list. Subfolders are not entered, and the
    // extension must be lower case.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code))
        if (entry.is_regular_file(code) && entry.path().extension() == ".json")
            found.push_back(entry.path().string());
    // Directory iteration has no specified order, so sorting keeps the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

std::string OutputFor(const std::string& folder, const std::string& description)
{
    // Only the last extension goes: "P/a.b.json" in folder "P" gives "P/Data/a.b".
    return (fs::path(folder) / "Data" / fs::path(description).stem()).string();
}
}
