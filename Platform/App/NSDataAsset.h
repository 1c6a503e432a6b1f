#pragma once
#include <memory>
#include <string>
#include <vector>

// A data asset of the application's asset catalog: here the file of that name in the main
// bundle's "Data/Assets.catalog" folder, read whole when the asset is made. A name is one or more
// '/'-separated components, none empty, "." or "..", so it always names a file inside the catalog.
class NSDataAsset
{
public:
    // Null when the name is not a catalog name or no such file can be read.
    static std::unique_ptr<NSDataAsset> InitWithName(const std::string& name);

    const std::vector<unsigned char>& Data() const { return m_Data; }

    // The catalog folder of the main bundle.
    static std::string CatalogFolder();
    static bool IsCatalogName(const std::string& name);

private:
    std::vector<unsigned char> m_Data;
};
