// A stand-in for xclip, for the tests of what mirrowin-cli leaves to the
// process that serves the clipboard. The clipboard is the file "clipboard"
// in $MIRROWIN_CLIPBOARD_STAND_IN_DIR. With "-out" it writes the file to
// standard output, and how it was started with SIGPIPE ("ignored" or
// "default") to the file "pasted". Else it takes standard input into the
// file and, as xclip does, leaves a process behind to serve it and exits.
// That process waits until the file "write-now" appears there (at most 20
// seconds), then writes a line to its standard error, then writes the file
// "served": "SIGPIPE ignored" or "SIGPIPE default", then one line per
// descriptor it holds, "<number> pipe" or "<number> other". Not written, the
// process ended before (a SIGPIPE, say).
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

namespace {

bool Exists(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

std::string SigpipeDisposition()
{
    struct sigaction action {};
    sigaction(SIGPIPE, nullptr, &action);
    return action.sa_handler == SIG_IGN ? "ignored" : "default";
}

std::string DescriptorReport()
{
    std::string report;
    DIR* fds = opendir("/proc/self/fd");
    if (!fds)
        return "cannot list /proc/self/fd\n";
    while (const dirent* entry = readdir(fds)) {
        if (entry->d_name[0] == '.')
            continue;
        const int fd = std::atoi(entry->d_name);
        if (fd == dirfd(fds))
            continue;
        struct stat status;
        const bool pipe = fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode);
        report += std::to_string(fd) + (pipe ? " pipe\n" : " other\n");
    }
    closedir(fds);
    return report;
}

} // namespace

int main(int argc, char** argv)
{
    const char* directory = std::getenv("MIRROWIN_CLIPBOARD_STAND_IN_DIR");
    if (!directory)
        return 2;
    const std::string store = std::string(directory) + "/clipboard";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-out") == 0) {
            std::ofstream(std::string(directory) + "/pasted") << SigpipeDisposition() << "\n";
            std::ifstream in(store, std::ios::binary);
            std::cout << in.rdbuf();
            return 0;
        }
    }
    const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::ofstream(store + ".new", std::ios::binary) << text;
    if (std::rename((store + ".new").c_str(), store.c_str()) != 0)
        return 1;
    if (fork() != 0)
        return 0;
    for (int waited = 0; waited < 2000 && !Exists(std::string(directory) + "/write-now"); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const char line[] = "stand-in: still serving\n";
    if (write(STDERR_FILENO, line, sizeof line - 1) < 0) {
        // The report says what it was.
    }
    const std::string report = "SIGPIPE " + SigpipeDisposition() + "\n" + DescriptorReport();
    const std::string served = std::string(directory) + "/served";
    std::ofstream(served + ".new") << report;
    std::rename((served + ".new").c_str(), served.c_str());
    return 0;
}
