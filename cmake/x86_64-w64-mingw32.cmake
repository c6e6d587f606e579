# Cross build for 64-bit Windows with Debian's mingw-w64 compiler (the POSIX
# threads flavour, which std::thread and std::mutex need). The libraries come
# from ORVENIT_WINDOWS_PREFIX, where scripts/windows/libraries.sh builds zlib,
# libpng, giflib and GoogleTest from Debian's sources.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The prefix travels to try_compile projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVENIT_WINDOWS_PREFIX)
if(NOT ORVENIT_WINDOWS_PREFIX)
  set(ORVENIT_WINDOWS_PREFIX "${CMAKE_CURRENT_LIST_DIR}/../build-windows/deps")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${ORVENIT_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries only: the programs must run on a Windows with nothing installed.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

# fisttp (SSE3) truncates toward zero without touching the x87 control word;
# mingw-w64's long double is the x87 80-bit format, as on Linux.
set(CMAKE_C_FLAGS_INIT "-msse3")
set(CMAKE_CXX_FLAGS_INIT "-msse3")
# Everything linked in, the C++ and threads run-time included; no link time
# in the header (it would be the only difference between two builds).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")

# Test programs run under Wine; GoogleTest lists a program's tests when ctest
# runs rather than at build time, so building needs no Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
