#pragma once
#include <cstdio>
#include <string>

// What Debian's sqlite3 tool prints for the query on the database file (one row a line, columns
// joined by '|'): stores the engine writes are read back by the standard client.
inline std::string QuerySqliteFile(const std::string& path, const std::string& sql)
{
    const std::string command = "sqlite3 '" + path + "' \"" + sql + "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        output += buffer;
    if (pipe != nullptr)
        pclose(pipe);
    return output;
}
