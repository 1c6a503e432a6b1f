/*
 * Gives each path name a file index, which is its position in m_PathNames, and finds it again
 * through a map keyed by the lower-cased path. A file reference is looked up by its path name
 * alone. Entries are only added here, so an index stays valid once given.
 */
#include "Runtime/Serialize/PersistentManager/PathNamePersistentManager.h"

#include "Runtime/Core/Files/FileFunctions.h"

int PathNamePersistentManager::FindOrAddFileRef(const ExternalFileRef& ref, bool create)
{
    return FindOrAddPathName(ref.pathName, create);
}

int PathNamePersistentManager::FindOrAddPathName(const std::string& path, bool create)
{
    const std::string key = StringToLower(path);
    auto found = m_IndexByLowerPath.find(key);
    if (found != m_IndexByLowerPath.end())
        return found->second;
    if (!create)
        return -1;
    const int index = static_cast<int>(m_PathNames.size());
    m_PathNames.push_back(path);
    m_IndexByLowerPath.emplace(key, index);
    // The base class finds its slot by the same index, so each new name needs exactly one.
    AddFileSlot();
    return index;
}

std::string PathNamePersistentManager::GetPathName(int index)
{
    return index >= 0 && static_cast<size_t>(index) < m_PathNames.size() ? m_PathNames[static_cast<size_t>(index)]
                                                                         : std::string();
}

ExternalFileRef PathNamePersistentManager::GetFileRef(int index)
{
    ExternalFileRef ref;
    ref.pathName = GetPathName(index);
    return ref;
}
