# The fuzz targets need clang with libFuzzer; they are built and run only where that works.
# Each runs for a few seconds from its seeds in tests/fuzz/corpus/<target> (label "fuzz").
find_program(ORVEX_FUZZ_CXX NAMES clang++ clang++-14)
if(NOT ORVEX_FUZZ_CXX)
    message(STATUS "clang++ not found: no fuzz tests")
    return()
endif()
set(probe ${CMAKE_CURRENT_BINARY_DIR}/fuzz-probe.cpp)
file(WRITE ${probe}
    "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n")
execute_process(COMMAND ${ORVEX_FUZZ_CXX} -fsanitize=fuzzer ${probe} -o ${probe}.out
                RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
if(NOT probe_result EQUAL 0)
    message(STATUS "${ORVEX_FUZZ_CXX} cannot build libFuzzer targets: no fuzz tests")
    return()
endif()

include(ExternalProject)
set(fuzz_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz)
ExternalProject_Add(fuzz_targets_build
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/fuzz
    BINARY_DIR ${fuzz_dir}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ORVEX_FUZZ_CXX} -DORVEX_SOURCE_DIR=${CMAKE_SOURCE_DIR}
               -DCMAKE_BUILD_TYPE=RelWithDebInfo
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    EXCLUDE_FROM_ALL OFF)

# orvex_add_fuzz_test(NAME SECONDS MAX_LEN): new inputs go to the build tree's corpus; the
# checked-in seeds are only read.
function(orvex_add_fuzz_test name seconds max_len)
    file(MAKE_DIRECTORY ${fuzz_dir}/corpus/${name} ${fuzz_dir}/artifacts)
    add_test(NAME fuzz_${name}
        COMMAND ${fuzz_dir}/fuzz_${name} -max_total_time=${seconds} -max_len=${max_len}
                -artifact_prefix=${fuzz_dir}/artifacts/${name}- ${fuzz_dir}/corpus/${name}
                ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 120
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

orvex_add_fuzz_test(handleUrlString 20 4096)
orvex_add_fuzz_test(propertyList 15 8192)
orvex_add_fuzz_test(archives 15 4096)
orvex_add_fuzz_test(bookmarkData 10 2048)
orvex_add_fuzz_test(uriList 10 4096)
orvex_add_fuzz_test(x11Properties 10 16384)
orvex_add_fuzz_test(itemRecords 15 8192)
orvex_add_fuzz_test(toolkitMessages 15 4096)
