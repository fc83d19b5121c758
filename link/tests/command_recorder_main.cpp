// link_command_recorder.exe: writes the command line it was started with
// into the file that LINK_RECORD_FILE names (under another name first, then
// renamed, so the test never reads half of it). Exit code 0 when recorded.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main()
{
    char file[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableA("LINK_RECORD_FILE", file, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    const std::string part = std::string(file) + ".part";
    std::FILE* out = std::fopen(part.c_str(), "wb");
    if (out == nullptr)
        return 2;
    const char* commandLine = ::GetCommandLineA();
    const bool written = std::fwrite(commandLine, 1, std::strlen(commandLine), out) == std::strlen(commandLine);
    if (std::fclose(out) != 0 || !written)
        return 3;
    return ::MoveFileExA(part.c_str(), file, MOVEFILE_REPLACE_EXISTING) ? 0 : 4;
}
