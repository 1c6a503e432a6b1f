#pragma once
#include <filesystem>
#include <string>

// The folder where test programs keep the bundles and content files they share: one of the build
// (QUORL_SHARED_TEST_BUNDLES), or beside the data builder for a program built without it.
inline std::filesystem::path SharedTestBundlesFolder(const std::filesystem::path& builder)
{
#ifdef QUORL_SHARED_TEST_BUNDLES
    static_cast<void>(builder);
    return std::filesystem::path(QUORL_SHARED_TEST_BUNDLES);
#else
    return builder.parent_path() / "shared-test-bundles";
#endif
}

// The shell command that runs the data builder's program on a description a test wrote: its
// files may come from the source tree, the folder beside the program, the folder where tests
// keep shared content files (the build's, wherever the build is), the demo bundle's folder (whose
// descriptions name their shader texts relative to it) and the system's font folder.
inline std::string DataBuilderCommand(const std::filesystem::path& builder, const std::string& description, const std::string& output)
{
    const std::filesystem::path source(QUORL_TEST_SOURCE_DIR);
    std::string command = "'" + builder.string() + "'";
    for (const std::filesystem::path& root : {source / "Tools" / "DemoBundle", source, builder.parent_path(), SharedTestBundlesFolder(builder),
                                              std::filesystem::path("/usr/share/fonts/truetype/dejavu")})
        if (std::filesystem::is_directory(root)) // the shared folder exists once a test wrote to it
            command += " --root '" + root.string() + "'";
    return command + " '" + description + "' '" + output + "'";
}
