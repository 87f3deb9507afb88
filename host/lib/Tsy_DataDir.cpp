/*
 * Finds the data directory and reads files from it; Tsy_ReadJsonFile turns every read or parse
 * fault into one Port::Exception.
 */
#include "lib/Tsy_DataDir.h"

#include "port/Exception.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

bool Tsy_IsDirectory(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Tsy_ExecutableDir()
{
    char buf[4096];
    // The returned length, not a zero byte, ends the path: /opt/p/bin/pendra gives /opt/p/bin.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return std::string();
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/'));
}

std::string Tsy_DataDir()
{
    if (const char* env = std::getenv("PENDRA_DATA_DIR"); env && *env)
        return env;
    std::string installed = Tsy_ExecutableDir() + "/../share/pendra";
    if (Tsy_IsDirectory(installed))
        return installed;
    return PENDRA_SOURCE_DATA_DIR;
}

std::string Tsy_DataFile(const std::string& relative)
{
    return Tsy_DataDir() + "/" + relative;
}

Tsy_Json Tsy_ReadJsonFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A directory can open as an input stream, so it is refused outright rather than failing on
    // read.
    if (!in || Tsy_IsDirectory(path))
        throw Port::Exception(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw Port::Exception(path + ": cannot be read");
    return Tsy_ParseJson(text.str(), path);
}
