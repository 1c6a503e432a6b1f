#pragma once
#include <filesystem>
#include <string>

// The shell command that runs the data builder's program on a description a test wrote: its
// files may come from the source tree, the folder beside the program where tests keep shared
// content files, the demo bundle's folder (whose descriptions name their shader texts relative to
// it) and the system's font folder.
inline std::string DataBuilderCommand(const std::filesystem::path& builder, const std::string& description, const std::string& output)
{
    const std::filesystem::path source(QUORL_TEST_SOURCE_DIR);
    std::string command = "'" + builder.string() + "'";
    for (const std::filesystem::path& root : {source / "Tools" / "DemoBundle", source, builder.parent_path(),
                                              std::filesystem::path("/usr/share/fonts/truetype/dejavu")})
        command += " --root '" + root.string() + "'";
    return command + " '" + description + "' '" + output + "'";
}
