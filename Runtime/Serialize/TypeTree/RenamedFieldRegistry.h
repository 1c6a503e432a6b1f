#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>

// Former names of fields: (type name, current field name) -> the names the field was stored under
// before. Classes register theirs at start-up; readers only look them up afterwards.
class RenamedFieldRegistry
{
public:
    void RegisterRenamedField(const char* typeName, const char* formerName, const char* currentName);
    // True when formerName was registered for (typeName, currentName).
    bool IsFormerName(const char* typeName, const char* currentName, const char* formerName) const;
    void Clear() { m_FormerNames.clear(); }

private:
    std::map<std::pair<std::string, std::string>, std::set<std::string, std::less<>>> m_FormerNames;
};

// The process-wide registry: made by the init table at start-up (or by the first call before it)
// and freed by the cleanup table at shutdown.
RenamedFieldRegistry& GetRenamedFieldRegistry();
