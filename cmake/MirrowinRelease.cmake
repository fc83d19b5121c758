# The release build (presets windows-release and cli-release, used by
# scripts/release.sh): the same sources built small (the Windows program) or
# hardened (mirrowin-cli for the Debian package), with debug information
# kept for a separate file, and nothing of the machine, the directory or the
# time of the build in the output, so that two builds of one commit give the
# same bytes. The time that does appear (the program's PE header) is
# SOURCE_DATE_EPOCH, which scripts/release.sh sets from the commit.
option(MIRROWIN_RELEASE "Build the release configuration (small, reproducible; see cmake/MirrowinRelease.cmake)" OFF)
if(NOT MIRROWIN_RELEASE)
  return()
endif()

set(compiled "$<COMPILE_LANGUAGE:C,CXX>")

# Debug information and __FILE__ name the trees by fixed names, never by
# where they were checked out (the build tree last: it lies inside the
# source tree, and of the maps that match, the compiler uses the last).
set(MIRROWIN_RELEASE_PREFIX_MAPS
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}=/usr/src/mirrowin
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=/usr/src/mirrowin/build)
add_compile_options("$<${compiled}:${MIRROWIN_RELEASE_PREFIX_MAPS}>" "$<${compiled}:-g>")

if(WIN32)
  # Small: each function and object in a section of its own, so the linker
  # drops what nothing uses; link-time optimization across the program; no
  # compiler version string in every object.
  include(CheckIPOSupported)
  check_ipo_supported()
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  add_compile_options("$<${compiled}:-ffunction-sections;-fdata-sections;-fno-ident>")
  # The link-time compilation sees the same maps and debug option.
  add_link_options(${MIRROWIN_RELEASE_PREFIX_MAPS} -g -Wl,--gc-sections)
  set(MIRROWIN_RELEASE_LINK_MAP "" CACHE FILEPATH
    "Where the linker writes the map of the program (packaging/size-breakdown.sh reads it); empty: no map")
  if(MIRROWIN_RELEASE_LINK_MAP)
    add_link_options(-Wl,-Map,${MIRROWIN_RELEASE_LINK_MAP})
  endif()
else()
  # Hardened as Debian builds its packages (dpkg-buildflags with
  # hardening=+all): stack protector and clash protection, control-flow
  # protection, fortified libc calls, read-only relocations bound at start.
  add_compile_options("$<${compiled}:-fstack-protector-strong;-fstack-clash-protection;-fcf-protection;-Wformat;-Werror=format-security>")
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
