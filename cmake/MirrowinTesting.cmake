# Test helpers shared by every component.
#
# Natively GoogleTest comes from Debian's libgtest-dev; for Windows it is built
# from Debian's source tree so the test programs are PE32 executables that
# ctest runs under Wine (the toolchain's emulator).

if(WIN32)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# mirrowin_add_gtest(<target> SOURCES ... [LIBS ...] [TIMEOUT s]
#                    [ENVIRONMENT VAR=value ...] [TEST_PREFIX prefix] [LABELS ...]
#                    [RESOURCE_LOCK name])
# Builds a GoogleTest program and registers each of its tests with ctest.
# Tests are listed when ctest starts (not at build time), so listing a
# Windows program needs Wine only while the tests run. Every test has a
# timeout: a hung window fails its test instead of hanging the run. Tests that
# change state they share with others (such as registry keys of the Wine
# prefix) name a RESOURCE_LOCK, so that ctest -j never runs two of them at once.
function(mirrowin_add_gtest target)
  cmake_parse_arguments(ARG "" "TIMEOUT;TEST_PREFIX;RESOURCE_LOCK" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  if(NOT TARGET ${target})
    add_executable(${target} ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  endif()
  set(props TIMEOUT ${ARG_TIMEOUT})
  if(ARG_ENVIRONMENT)
    list(APPEND props ENVIRONMENT "${ARG_ENVIRONMENT}")
  endif()
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK "${ARG_RESOURCE_LOCK}")
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${ARG_TEST_PREFIX}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${props})
endfunction()

# mirrowin_add_fuzzer(<target> SOURCES ... [LIBS ...] [SECONDS s])
# A libFuzzer program (clang, sanitize preset), run by ctest for a bounded time.
# MIRROWIN_FUZZ_SECONDS overrides every fuzzer's budget (the longer fuzzing command).
function(mirrowin_add_fuzzer target)
  cmake_parse_arguments(ARG "" "SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT MIRROWIN_FUZZ)
    return()
  endif()
  if(MIRROWIN_FUZZ_SECONDS)
    set(ARG_SECONDS ${MIRROWIN_FUZZ_SECONDS})
  elseif(NOT ARG_SECONDS)
    set(ARG_SECONDS 20)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  add_test(NAME ${target} COMMAND ${target} -max_total_time=${ARG_SECONDS} -timeout=10)
  math(EXPR limit "${ARG_SECONDS} * 2 + 60")
  set_tests_properties(${target} PROPERTIES TIMEOUT ${limit} LABELS fuzz)
endfunction()

# mirrowin_embed_file(<target> <symbol> <file>)
# Compiles <file> into <target> as `extern const std::string_view <symbol>`,
# byte for byte, so test programs carry their data with them (a Windows test
# under Wine needs no path into the source tree).
function(mirrowin_embed_file target symbol file)
  get_filename_component(file "${file}" ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp")
  file(CONFIGURE OUTPUT "${out}" CONTENT
"// Generated from ${file}; do not edit.
#include <string_view>
namespace {
const unsigned char kBytes[] = {
${bytes}0x00};
}
extern const std::string_view ${symbol};
const std::string_view ${symbol}(reinterpret_cast<const char*>(kBytes), ${size});
" @ONLY)
  target_sources(${target} PRIVATE "${out}")
endfunction()
