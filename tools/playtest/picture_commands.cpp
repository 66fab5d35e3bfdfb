#include <fstream>

#include <unistd.h>

#include "engine/render/graphics.h"
#include "playtest/command.h"

namespace marvek {
namespace {

double ResidentMegabytes() {
    double allPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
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
    }));
}

}  // namespace marvek
