#include <fstream>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own allocator, which stands in for the C library's; g++ ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/render/graphics.h"
#include "playtest/command.h"

namespace marvek {
namespace {

double ResidentMegabytes() {
    double allPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// What the allocator has handed out and not had back: unlike the resident memory, it does not keep what the allocator
/// holds on to after a scene has gone, so it shows a leak of what is still reachable.
double HeapMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
    const auto bytes = __sanitizer_get_current_allocated_bytes();
#else
    const auto bytes = mallinfo2().uordblks;
#endif
    return static_cast<double>(bytes) / (1 << 20);
}

double Thousandths(double value) {
    return std::round(value * 1000) / 1000;
}

}  // namespace

PLAYTEST_COMMAND(shot) {
    const std::string file = line.Word();
    WriteFile(file, game.Shot().EncodePng());
}

PLAYTEST_COMMAND(stats) {
    // The first picture pays for compiling shaders and uploading meshes, which a running game has behind it.
    game.Shot();
    game.Shot();
    const DrawStats& drawn = Graphics::Get().Stats();
    const Playtest::FrameTimes frames = game.TakeFrameTimes();
    game.Print(Json::Object({
        {"draw_calls", drawn.drawCalls},
        {"triangles", drawn.triangles},
        {"objects", Scene::Get().ObjectCount()},
        {"frame_ms", Thousandths(frames.total / std::max(frames.count, 1))},
        {"worst_frame_ms", Thousandths(frames.worst)},
        {"draw_ms", Thousandths(drawn.milliseconds)},
        {"rss_mb", Thousandths(ResidentMegabytes())},
        {"heap_mb", Thousandths(HeapMegabytes())},
    }));
}

}  // namespace marvek
