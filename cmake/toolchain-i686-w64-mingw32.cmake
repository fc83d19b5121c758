# Cross-build for 32-bit Windows with MinGW-w64 (posix thread model, so that
# std::mutex exists for GoogleTest). Tests run under Wine through the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# mirrowin_compiler(<variable> <name>): the compiler PATH finds, by the path
# of its own file. The link-time optimization of the release build has make
# run a makefile that names the compiler unquoted, so the path of a packaged
# program's link in build/tools/bin (scripts/packaged-path.sh), which holds
# a blank when the tree's path does, must not reach it.
function(mirrowin_compiler variable name)
  find_program(compiler ${name} NO_CACHE REQUIRED)
  file(REAL_PATH "${compiler}" compiler)
  set(${variable} "${compiler}" PARENT_SCOPE)
endfunction()
# The thread model's compilers: posix here, win32 for the release program
# (toolchain-i686-w64-mingw32-win32-threads.cmake), which needs no others.
if(NOT MIRROWIN_MINGW_THREADS)
  set(MIRROWIN_MINGW_THREADS posix)
endif()
mirrowin_compiler(CMAKE_C_COMPILER i686-w64-mingw32-gcc-${MIRROWIN_MINGW_THREADS})
mirrowin_compiler(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-${MIRROWIN_MINGW_THREADS})
# GCC's archiver, which hands link-time optimized objects to GCC's plugin: on
# MinGW, CMake links a program's objects through an archive of them, and the
# plain archiver warns on such objects where no native GCC installs the plugin
# for it (the run command's packages).
mirrowin_compiler(CMAKE_AR i686-w64-mingw32-gcc-ar-${MIRROWIN_MINGW_THREADS})
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)

# No MinGW runtime DLLs beside the executables: they import system DLLs only.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
