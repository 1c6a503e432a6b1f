#pragma once
#include <string>

// The application bundle: a folder holding "Data". By default the "DemoBundle" folder beside the
// executable, where the build puts the demo content; the program may point it elsewhere.
class NSBundle
{
public:
    static NSBundle& MainBundle();

    const std::string& GetBundlePath() const { return m_Path; }
    void SetBundlePath(std::string path) { m_Path = std::move(path); }

private:
    NSBundle();

    std::string m_Path;
};
