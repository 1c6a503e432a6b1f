#pragma once
#include <optional>
#include <string>
#include <vector>

// The application bundle: a folder holding "Data". By default the "DemoBundle" folder beside the
// executable, where the build puts the demo content; the program may point it elsewhere.
class NSBundle
{
public:
    static NSBundle& MainBundle();

    const std::string& GetBundlePath() const { return m_Path; }
    // A relative path is taken from the working directory now: the engine later changes what
    // relative file names are resolved against, so the bundle keeps an absolute path.
    void SetBundlePath(const std::string& path);

    // The application's information dictionary: the bundle's "Info.txt", one "Key: value" a line
    // (a list's items separated by commas). Nothing when the file or the key is missing.
    std::optional<std::string> InfoDictionaryValue(const std::string& key) const;
    std::vector<std::string> InfoDictionaryList(const std::string& key) const;

private:
    NSBundle();

    std::string m_Path;
};
