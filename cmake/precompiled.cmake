# The library headers that nearly every file of the game includes. Parsing them takes about half of a typical file's
# compile, so it is done once for each set of compile options. Only library headers go here: a header of ours in
# every file would rebuild them all whenever it changed.
set(MARVEK_PRECOMPILED_HEADERS
    <algorithm> <array> <cmath> <concepts> <coroutine> <cstdint> <functional> <limits> <map> <memory> <optional>
    <span> <stdexcept> <string> <string_view> <tuple> <unordered_map> <utility> <variant> <vector>
    <glm/common.hpp> <glm/ext/quaternion_float.hpp> <glm/geometric.hpp> <glm/mat4x4.hpp> <glm/vec2.hpp>
    <glm/vec3.hpp> <glm/vec4.hpp>
    <fmt/core.h>)

# marvek_precompile(TARGET [FROM SHARED]): precompiles the headers for TARGET alone, or takes those of SHARED. The
# compiler refuses them, and so fails the build, unless both were given the same macros and optimisation.
function(marvek_precompile target)
    if(ARGC EQUAL 3 AND ARGV1 STREQUAL "FROM")
        target_precompile_headers(${target} REUSE_FROM ${ARGV2})
    else()
        target_precompile_headers(${target} PRIVATE ${MARVEK_PRECOMPILED_HEADERS})
    endif()
endfunction()

# marvek_add_precompiled(SHARED USAGE): a target that only precompiles the headers, with the options of the library
# USAGE, for every target that has just those. Its own tiny object keeps the others from waiting on all of USAGE.
function(marvek_add_precompiled shared usage)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${shared}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Holds the precompiled headers of the targets that reuse them.\n")
    add_library(${shared} OBJECT ${source})
    target_link_libraries(${shared} PRIVATE ${usage})
    marvek_precompile(${shared})
endfunction()
