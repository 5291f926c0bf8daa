// A test program: probe OUT CODE DELAY_MS ARGS...
// Waits DELAY_MS, writes to OUT (through OUT.tmp and a rename, so a reader never
// sees half a file) its pid, parent pid, session id and the number of open
// descriptors above 2, then each of ARGS as "<length>:<bytes>\n"; then exits
// with CODE, or kills itself with SIGTERM when CODE is "term".
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

int open_descriptors_above_stderr() {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int count = 0;
    while (dirent* entry = readdir(dir)) {
        const int fd = std::atoi(entry->d_name);
        if (entry->d_name[0] != '.' && fd > 2 && fd != dirfd(dir)) ++count;
    }
    closedir(dir);
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 100;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[3])));
    const int descriptors = open_descriptors_above_stderr();

    const std::string out = argv[1];
    const std::string tmp = out + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return 101;
    std::fprintf(f, "%d %d %d %d\n", static_cast<int>(getpid()), static_cast<int>(getppid()),
                 static_cast<int>(getsid(0)), descriptors);
    for (int i = 4; i < argc; ++i) {
        std::fprintf(f, "%zu:", std::strlen(argv[i]));
        std::fwrite(argv[i], 1, std::strlen(argv[i]), f);
        std::fputc('\n', f);
    }
    std::fclose(f);
    std::rename(tmp.c_str(), out.c_str());

    if (std::strcmp(argv[2], "term") == 0) raise(SIGTERM);
    return std::atoi(argv[2]);
}
