/*
 * Keeps the table that joins managed wrappers to native bodies by name. Wrapper slots list
 * themselves during static construction, bodies are registered by name, and a wrapper's first call
 * resolves its body and compares fingerprints. The slot list also lets the whole program be
 * checked without making a call. One mutex guards the bodies, the slots and the reasons for
 * missing bodies.
 */
#include "Platform/Vaxo/VaxoInternalCalls.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"

namespace Vaxo
{
namespace
{
std::mutex& TableMutex()
{
    // A function-local static is built on first use, so slots constructed in other source files
    // can list themselves whatever the order of static construction.
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<std::string, InternalCallBody>& Table()
{
    static std::unordered_map<std::string, InternalCallBody> table;
    return table;
}

// Every wrapper slot of the program, listed by its static construction.
std::vector<std::pair<const char*, uint64_t>>& Slots()
{
    static std::vector<std::pair<const char*, uint64_t>> slots;
    return slots;
}

// Callers loop over a copy because resolving each slot locks the same mutex, which is not
// recursive.
std::vector<std::pair<const char*, uint64_t>> CopyOfInternalCallSlots()
{
    std::lock_guard<std::mutex> lock(TableMutex());
    return Slots();
}

// The caller must hold TableMutex for as long as it uses the returned pointer, since a new
// registration may overwrite the body.
const InternalCallBody* Find(const std::string& name)
{
    auto found = Table().find(name);
    return found != Table().end() ? &found->second : nullptr;
}

// Name prefix -> why calls under it have no body in this build.
std::unordered_map<std::string, std::string>& MissingCallReasons()
{
    static std::unordered_map<std::string, std::string> reasons;
    return reasons;
}

// The reason given for the longest prefix of the call's name; empty when none was.
std::string ReasonForMissingCall(const std::string& name)
{
    std::lock_guard<std::mutex> lock(TableMutex());
    const std::pair<const std::string, std::string>* best = nullptr;
    // With reasons for "A." and "A.B::", the call "A.B::C" gets the second. Equal lengths cannot
    // both match, as the keys are unique.
    for (const auto& entry : MissingCallReasons())
        if (name.compare(0, entry.first.size(), entry.first) == 0 && (best == nullptr || entry.first.size() > best->first.size()))
            best = &entry;
    return best != nullptr ? best->second : std::string();
}

[[noreturn]] void RaiseMissingBody(const char* signature)
{
    std::string name(signature);
    // Reasons are matched against the name without its parameter list; with no "(" the whole
    // signature stays.
    name = name.substr(0, name.find('('));
    const std::string reason = ReasonForMissingCall(name);
    if (reason.empty())
        RaiseMissingMethodException(signature);
    RaiseCoreException("MissingMethodException", "%s %s", name.c_str(), reason.c_str());
}
}

void ExplainMissingInternalCalls(const char* namePrefix, const char* reason)
{
    std::lock_guard<std::mutex> lock(TableMutex());
    MissingCallReasons()[namePrefix] = reason;
}

void RegisterInternalCall(const char* name, const InternalCallBody& body)
{
    std::lock_guard<std::mutex> lock(TableMutex());
    // A later registration under the same name replaces the body, but a wrapper that has already
    // resolved keeps the one it stored.
    Table()[name] = body;
}

InternalCallBody ResolveInternalCallBody(const char* signature)
{
    if (signature == nullptr)
        return {};
    std::string name(signature);
    std::lock_guard<std::mutex> lock(TableMutex());
    // The full signature goes first so that an overload can have its own body: "A.B::C(int)" is
    // tried as it stands, then as "A.B::C".
    if (const InternalCallBody* body = Find(name))
        return *body;
    size_t paren = name.find('(');
    const InternalCallBody* body = paren != std::string::npos ? Find(name.substr(0, paren)) : nullptr;
    return body != nullptr ? *body : InternalCallBody {};
}

InternalCallBody ResolveCheckedInternalCall(const char* signature, uint64_t fingerprint)
{
    InternalCallBody body = ResolveInternalCallBody(signature);
    if (body.function == nullptr)
        RaiseMissingBody(signature);
    // Entering a body through a thunk of other carriers would misread its arguments, so a mismatch
    // raises before the wrapper stores anything.
    if (body.fingerprint != fingerprint)
        RaiseCoreException("MissingMethodException", "The native body of %s does not take and return what its wrapper passes.", signature);
    return body;
}

bool CheckInternalCalls()
{
    const std::vector<std::pair<const char*, uint64_t>> slots = CopyOfInternalCallSlots();
    bool ok = true;
    for (const auto& [signature, fingerprint] : slots)
    {
        InternalCallBody body = ResolveInternalCallBody(signature);
        // A slot without a body is no mismatch; ListInternalCallsWithoutBody reports those.
        if (body.function == nullptr || body.fingerprint == fingerprint)
            continue;
        ErrorString(std::string("Vaxo: internal call ") + signature + ": the registered body's C++ type does not match its wrapper's");
        ok = false;
    }
    return ok;
}

std::vector<std::string> ListInternalCallsWithoutBody()
{
    const std::vector<std::pair<const char*, uint64_t>> slots = CopyOfInternalCallSlots();
    std::vector<std::string> missing;
    for (const auto& slot : slots)
        if (ResolveInternalCallBody(slot.first).function == nullptr)
            missing.emplace_back(slot.first);
    return missing;
}

namespace Detail
{
void ListInternalCallSlot(const char* signature, uint64_t fingerprint)
{
    std::lock_guard<std::mutex> lock(TableMutex());
    // Only the pointer is stored, so the signature text must outlive the table, as a string
    // literal does.
    Slots().emplace_back(signature, fingerprint);
}
}
}
