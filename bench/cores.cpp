/*
 * Moves a server process to a core of its own and reads processor time and resident memory from
 * Linux's /proc. Pinning changes the caller's affinity too, while the two readers change nothing
 * and give zeros when the process's file cannot be read.
 */
#include "cores.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sched.h>
#include <unistd.h>

namespace marvek {

int PinToLastCore(pid_t server) {
    // Kept from the first call, before this process gives up the last core; read afresh, a later
    // call would pick a different one.
    static const cpu_set_t given = [] {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        sched_getaffinity(0, sizeof cores, &cores);
        return cores;
    }();
    cpu_set_t allowed = given;
    int last = 0;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &allowed)) last = core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(last, &one);
    // Threads that it has started already keep their own affinity: each is moved.
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(server) + "/task", error)) {
        sched_setaffinity(static_cast<pid_t>(std::stoi(task.path().filename().string())), sizeof one, &one);
    }
    sched_setaffinity(server, sizeof one, &one);
    CPU_CLR(last, &allowed);
    // Given cores 0 to 7, the server gets 7 and the caller 0 to 6. Given one core, both share it,
    // as an empty set would be refused.
    if (CPU_COUNT(&allowed) > 0) sched_setaffinity(0, sizeof allowed, &allowed);
    return last;
}

ProcessorTime ProcessorSeconds(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold spaces; the fields after it are counted from its end.
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) return {};
    // Skips the parenthesis and the space, so the first field read is number 3, where `index`
    // starts.
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    ProcessorTime time;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) time.user = std::stod(field) / tick;
        if (index == 15) {
            time.system = std::stod(field) / tick;
            break;
        }
    }
    return time;
}

double ResidentMegabytes(pid_t process) {
    std::ifstream file(process == 0 ? std::string("/proc/self/statm") : "/proc/" + std::to_string(process) + "/statm");
    double pages = 0, resident = 0;
    if (!(file >> pages >> resident)) return 0;
    // statm counts pages: 25600 of 4096 bytes make 100 MiB.
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace marvek
