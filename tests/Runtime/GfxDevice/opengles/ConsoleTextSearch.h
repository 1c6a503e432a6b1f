#pragma once
#include <string>
#include <vector>

// Whether any of the captured console texts holds <part> (the Mesa device's and GL layer's
// suites look for their lines among everything the start-up printed).
inline bool AnyContains(const std::vector<std::string>& texts, const std::string& part)
{
    for (const std::string& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}
