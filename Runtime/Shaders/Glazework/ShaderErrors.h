#pragma once
#include <cstdint>
#include <set>
#include <string>

namespace Glazework
{
// One message of a shader load. The loader leaves the two extra texts empty, the platform -1 and
// keep false.
struct ShaderError
{
    std::string message;
    std::string messageDetails;
    std::string file;
    int32_t platform = -1;
    int32_t line = 0;
    bool warning = false;
    bool keep = false;
};

// The messages of a shader's last load: errors before warnings, then by file (byte-wise, shorter
// first), line, platform and message; an entry equal in all of these to one present is dropped.
class ShaderErrors
{
public:
    struct Order
    {
        bool operator()(const ShaderError& a, const ShaderError& b) const;
    };
    using ErrorSet = std::set<ShaderError, Order>;

    void AddError(const std::string& message, int32_t line, bool warning, bool keep = false);
    // Removes every entry not marked to be kept.
    void Clear();
    bool HasErrors() const;
    const ErrorSet& GetErrors() const { return m_Errors; }

private:
    ErrorSet m_Errors;
};
}
