# Test helpers shared by every folder.
#
# Natively GoogleTest comes from Debian's libgtest-dev; for Windows it is built
# from Debian's source tree (googletest), so the test programs are PE32
# executables that ctest runs under Wine (the toolchain's emulator).

if(WIN32)
  find_path(MIRROWIN_GOOGLETEST_SOURCE_DIR
    NAMES googletest/include/gtest/gtest.h
    PATHS /usr/src/googletest
    NO_CMAKE_FIND_ROOT_PATH
    DOC "GoogleTest's source tree, built for the Windows tests")
  if(NOT MIRROWIN_GOOGLETEST_SOURCE_DIR)
    message(FATAL_ERROR "GoogleTest's sources were not found: install Debian's googletest package "
      "(scripts/install-deps.sh does) or set MIRROWIN_GOOGLETEST_SOURCE_DIR")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${MIRROWIN_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# The test locales, each with the ANSI code page it gives (by the code page
# table, mirrowin_code_page_of_locale): MIRROWIN_TEST_CODE_PAGES lists the
# code pages, MIRROWIN_TEST_LOCALE_<cp> names the locale of each.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/test-locales.txt locales REGEX "^[^#]")
set(MIRROWIN_TEST_CODE_PAGES)
foreach(locale IN LISTS locales)
  string(STRIP "${locale}" locale)
  if(locale MATCHES "[ \t]")
    message(FATAL_ERROR "cmake/test-locales.txt: \"${locale}\": the locale alone; its code page comes from the code page table")
  endif()
  mirrowin_code_page_of_locale(code_page "${locale}")
  if(code_page IN_LIST MIRROWIN_TEST_CODE_PAGES)
    message(FATAL_ERROR "cmake/test-locales.txt: ${MIRROWIN_TEST_LOCALE_${code_page}} and ${locale} both give code page ${code_page}")
  endif()
  list(APPEND MIRROWIN_TEST_CODE_PAGES ${code_page})
  set(MIRROWIN_TEST_LOCALE_${code_page} ${locale})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/test-locales.txt)

# The environment of a test that runs in the locale of <code_page> (for
# add_test; GoogleTest programs take TEST_CODE_PAGE).
function(mirrowin_test_locale_environment out code_page)
  set(${out} "LC_ALL=${MIRROWIN_TEST_LOCALE_${code_page}};MIRROWIN_TEST_CODE_PAGE=${code_page}" PARENT_SCOPE)
endfunction()

# The Windows tests that compare with the native build's programs need that
# build: it must be configured (and is built first by scripts/test.sh).
function(mirrowin_require_native_build)
  if(NOT WIN32)
    return()
  endif()
  if(NOT MIRROWIN_NATIVE_BUILD_DIR OR NOT EXISTS "${MIRROWIN_NATIVE_BUILD_DIR}/CMakeCache.txt")
    message(FATAL_ERROR "The Windows tests compare with programs of the native build, which was not found at "
      "MIRROWIN_NATIVE_BUILD_DIR='${MIRROWIN_NATIVE_BUILD_DIR}'. Build it first "
      "(cmake --preset native && cmake --build --preset native), or set MIRROWIN_NATIVE_BUILD_DIR to it.")
  endif()
endfunction()

# mirrowin_add_gtest(<target> SOURCES ... [LIBS ...] [registration options])
# Builds a GoogleTest program and registers each of its tests with ctest
# (the options of mirrowin_register_gtest below).
function(mirrowin_add_gtest target)
  set(registration TIMEOUT TEST_PREFIX RESOURCE_LOCK TEST_CODE_PAGE ENVIRONMENT LABELS)
  cmake_parse_arguments(ARG "" "TIMEOUT;TEST_PREFIX;RESOURCE_LOCK;TEST_CODE_PAGE" "SOURCES;LIBS;ENVIRONMENT;LABELS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mirrowin_add_gtest: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  mirrowin_add_gtest_program(${target} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS})
  set(forwarded)
  foreach(keyword IN LISTS registration)
    if(DEFINED ARG_${keyword})
      list(APPEND forwarded ${keyword} "${ARG_${keyword}}")
    endif()
  endforeach()
  mirrowin_register_gtest(${target} ${forwarded})
endfunction()

# mirrowin_add_gtest_program(<target> SOURCES ... [LIBS ...])
# Builds a GoogleTest program without registering it: for a program that
# mirrowin_register_gtest runs several times (in several locales, say). A
# target name is built only once.
function(mirrowin_add_gtest_program target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(TARGET ${target})
    message(FATAL_ERROR "mirrowin_add_gtest: ${target} is built already; use mirrowin_register_gtest to run it again")
  endif()
  if(NOT ARG_SOURCES OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mirrowin_add_gtest: ${target} needs SOURCES and takes only SOURCES and LIBS here")
  endif()
  add_executable(${target} ${ARG_SOURCES})
  # Under Wine, GoogleTest's main with a wait for threads still starting on
  # the way out (testing/win32/test_main.cpp).
  if(WIN32)
    set(main win_test_main)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} ${main} GTest::gmock)
endfunction()

# mirrowin_register_gtest_in_test_locales(<target> [registration options])
# Registers the program once in each test locale, its tests prefixed with
# "cp<code page>.".
function(mirrowin_register_gtest_in_test_locales target)
  foreach(code_page IN LISTS MIRROWIN_TEST_CODE_PAGES)
    mirrowin_register_gtest(${target} TEST_PREFIX "cp${code_page}." TEST_CODE_PAGE ${code_page} ${ARGN})
  endforeach()
endfunction()

# mirrowin_register_gtest(<target> [TIMEOUT s] [ENVIRONMENT VAR=value]
#                         [TEST_CODE_PAGE cp] [TEST_PREFIX prefix] [LABELS ...]
#                         [RESOURCE_LOCK name])
# Registers each test of a GoogleTest program with ctest. Tests are listed
# when ctest starts (not at build time), so listing a Windows program needs
# Wine only while the tests run. Every test has a timeout: a hung window
# fails its test instead of hanging the run. Tests that change state they
# share with others (such as registry keys of the Wine prefix) name a
# RESOURCE_LOCK, so that ctest -j never runs two of them at once.
# TEST_CODE_PAGE runs the tests in the test locale of that code page.
function(mirrowin_register_gtest target)
  cmake_parse_arguments(ARG "" "TIMEOUT;TEST_PREFIX;RESOURCE_LOCK;TEST_CODE_PAGE" "ENVIRONMENT;LABELS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "mirrowin_register_gtest: unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "mirrowin_register_gtest: no program ${target}")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  set(props TIMEOUT ${ARG_TIMEOUT})
  # The property list reaches each test split at every semicolon: one
  # variable in ENVIRONMENT, the test code page's in ENVIRONMENT_MODIFICATION.
  list(LENGTH ARG_ENVIRONMENT environment_count)
  if(environment_count GREATER 1)
    message(FATAL_ERROR "mirrowin_register_gtest: ENVIRONMENT takes one variable")
  endif()
  if(ARG_TEST_CODE_PAGE)
    if(ARG_ENVIRONMENT)
      message(FATAL_ERROR "mirrowin_register_gtest: TEST_CODE_PAGE sets the environment already")
    endif()
    set(ARG_ENVIRONMENT "LC_ALL=${MIRROWIN_TEST_LOCALE_${ARG_TEST_CODE_PAGE}}")
    list(APPEND props ENVIRONMENT_MODIFICATION "MIRROWIN_TEST_CODE_PAGE=set:${ARG_TEST_CODE_PAGE}")
  endif()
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
# A libFuzzer program (clang, sanitize preset), run by ctest (label fuzz) for
# SECONDS, or for MIRROWIN_FUZZ_SECONDS when that is set (the longer fuzzing
# command, scripts/fuzz.sh). The corpus directory is MIRROWIN_FUZZ_CORPUS_DIR/<target>
# when that is set.
set(MIRROWIN_FUZZ_CORPUS_DIR "" CACHE PATH "Where the fuzz targets keep their corpus between runs; empty: none kept")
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
  set(corpus)
  if(MIRROWIN_FUZZ_CORPUS_DIR)
    set(corpus ${MIRROWIN_FUZZ_CORPUS_DIR}/${target})
    file(MAKE_DIRECTORY ${corpus})
  endif()
  add_test(NAME ${target} COMMAND ${target} ${corpus} -max_total_time=${ARG_SECONDS} -timeout=10 -print_final_stats=1)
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
