/*
 * Draws SVG by running rsvg-convert on files in a temporary folder and reading back the PNG it
 * leaves there.
 */
#include "bake/svg.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/files.h"

namespace marvek {

std::string SvgToPng(std::string_view svg) {
    const TemporaryFolder folder;
    std::string program = "rsvg-convert", option = "--output";
    std::string input = folder.Path() / "picture.svg", output = folder.Path() / "picture.png";
    WriteFile(input, svg);

    // The call takes mutable pointers and a closing null, hence the named strings that outlive it.
    char* const arguments[] = {program.data(), option.data(), output.data(), input.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        throw std::runtime_error("cannot run " + program);
    }
    // The status is 0 only after a normal exit with code 0. Waiting also ensures that the output
    // is finished before it is read.
    if (waitpid(child, &status, 0) < 0 || status != 0) throw std::runtime_error(program + " refused the picture");
    return ReadFile(output);
}

Bitmap SvgToBitmap(std::string_view svg) {
    return Bitmap::Decode(SvgToPng(svg)).value();
}

}  // namespace marvek
