#pragma once
#include <map>
#include <string>
#include <vector>

#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

// The persistent manager of the player: a file is known by its path name, matched without
// regard to ASCII case; GUIDs and types of externals are not used.
class PathNamePersistentManager : public PersistentManager
{
public:
    int FindOrAddFileRef(const ExternalFileRef& ref, bool create) override;
    int FindOrAddPathName(const std::string& path, bool create) override;
    std::string GetPathName(int index) override;
    ExternalFileRef GetFileRef(int index) override;

private:
    std::map<std::string, int> m_IndexByLowerPath;
    std::vector<std::string> m_PathNames;
};
