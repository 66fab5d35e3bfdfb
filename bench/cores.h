#pragma once

#include <sys/types.h>

namespace marvek {

/// Gives a server process, every thread of it, the last core that this process was given, and keeps this process
/// and what it starts later to the others, so that the server's core carries the server alone. The core.
int PinToLastCore(pid_t server);

/// The processor time that a process has used so far, its threads' together, s: in its own code and in the kernel's
/// on its behalf.
struct ProcessorTime {
    double user = 0;
    double system = 0;

    double Total() const { return user + system; }
    ProcessorTime operator-(const ProcessorTime& other) const {
        return {.user = user - other.user, .system = system - other.system};
    }
};
ProcessorTime ProcessorSeconds(pid_t process);

/// The memory that a process holds in RAM now, MiB: its resident set. 0 for this process itself.
double ResidentMegabytes(pid_t process = 0);

}  // namespace marvek
