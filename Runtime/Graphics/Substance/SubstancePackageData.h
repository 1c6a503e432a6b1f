#pragma once
// The shared data of a package asset: its assembly bytes, the packing state of the current linker
// handle and linked data saved per prototype name.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class SubstancePackageData
{
public:
    explicit SubstancePackageData(std::vector<uint8_t> assembly) : m_Assembly(std::move(assembly)) {}

    void AddRef() { m_References.fetch_add(1); }
    void Release()
    {
        if (m_References.fetch_sub(1) == 1)
            delete this;
    }

    const std::vector<uint8_t>& GetAssembly() const { return m_Assembly; }

    // Packing state, reset after every packing call.
    bool pushed = false;
    std::set<std::string> pushedNames;
    void ResetPacking()
    {
        pushed = false;
        pushedNames.clear();
    }

    struct SavedLinkedData
    {
        std::unique_ptr<uint8_t, void (*)(void*)> bytes;
        size_t count;
    };
    std::map<std::string, SavedLinkedData> savedLinkedData;

private:
    ~SubstancePackageData() = default;

    std::vector<uint8_t> m_Assembly;
    std::atomic<int32_t> m_References{0};
};

bool SaveLinkedData(SubstancePackageData& package, const std::string& prototypeName, const uint8_t* bytes, size_t count);
bool HasLinkedData(const SubstancePackageData& package, const std::string& prototypeName);
const SubstancePackageData::SavedLinkedData* GetLinkedData(const SubstancePackageData& package, const std::string& prototypeName);
