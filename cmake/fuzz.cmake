# marvek_fuzz_target(NAME SOURCES file... [LIBRARIES library...]): a libFuzzer program whose sources hold one
# LLVMFuzzerTestOneInput, built only in the fuzz preset, and a test that runs it briefly, from the seeds in a folder
# NAME_seeds beside its first source when there is one. It takes the sources of what it reads, not whole libraries,
# so that clang compiles only those. The long runs are by hand: build/fuzz/NAME -max_total_time=600.
option(MARVEK_FUZZ "Build the fuzz targets; the fuzz preset sets it, with clang and its sanitizers" OFF)
set(MARVEK_FUZZ_SECONDS 20 CACHE STRING "How long the test of each fuzz target runs, s")

function(marvek_fuzz_target name)
    if(NOT MARVEK_FUZZ)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 fuzz "" "" "SOURCES;LIBRARIES")
    add_executable(${name} ${fuzz_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${fuzz_LIBRARIES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    list(GET fuzz_SOURCES 0 first)
    get_filename_component(folder ${first} DIRECTORY)
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${name}_seeds)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${corpus})
    set(run ${name} -max_total_time=${MARVEK_FUZZ_SECONDS} -timeout=10 ${corpus})
    if(EXISTS ${seeds})
        list(APPEND run ${seeds})
    endif()
    add_test(NAME fuzz.${name} COMMAND ${run})
    # `fuzz_targets` builds them all, and nothing else of the project, which clang need not compile.
    if(NOT TARGET fuzz_targets)
        add_custom_target(fuzz_targets)
    endif()
    add_dependencies(fuzz_targets ${name})
endfunction()
