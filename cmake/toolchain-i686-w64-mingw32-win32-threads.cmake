# The release program's cross-build: the same as toolchain-i686-w64-mingw32.cmake
# but with the win32 thread model, whose runtime keeps threads and
# thread-local data on the system's own functions instead of linking the
# posix model's thread library into the program (about 29 KB of it). Its
# standard library has no std::mutex, which GoogleTest needs: the tests
# build with the posix compilers and run against this program.
set(MIRROWIN_MINGW_THREADS win32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-i686-w64-mingw32.cmake)
