# Cross build for 64-bit Windows with Debian's mingw-w64 compilers:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=<static Qt for mingw-w64>
# scripts/setup-windows installs the compilers and that Qt and prints its
# prefix. The compilers are the POSIX-thread ones: the default win32 thread
# model has no std::mutex, which the static Qt's test library and Windows
# platform plugin need at link time.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

# Headers and libraries of the target only; programs (the toolkit's moc, rcc
# and uic run here) from this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Test programs built here run under Wine when CTest starts them.
find_program(KORVANEL_WINE NAMES wine wine64)
if(KORVANEL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${KORVANEL_WINE})
endif()
