#pragma once
#include <vector>

// The optional modules' script bindings, by the managed classes and namespaces they cover: every
// build knows them, so that one which leaves a module out can say so when a script calls into it.
struct OptionalModuleCalls
{
    const char* moduleName;                // as a build's log names it: "physics", "GUI", ...
    bool inThisBuild;                      // QuorlModules.h
    std::vector<const char*> callPrefixes; // "QuorlEngine.Rigidbody::", "QuorlEngine.Networking."
};

const std::vector<OptionalModuleCalls>& GetOptionalModuleCalls();
// The optional module whose bindings cover the internal call ("QuorlEngine.Rigidbody::set_mass"),
// null for a call every build has.
const char* FindOptionalModuleOfCall(const char* callName);
// Gives each module this build leaves out as the reason its calls have no body.
void ExplainCallsOfLeftOutModules();
