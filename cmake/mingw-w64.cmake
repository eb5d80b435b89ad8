# Cross-compiling the Windows host on Linux with Debian's mingw-w64 (POSIX threads: std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KORVEX_CIBLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORVEX_CIBLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVEX_CIBLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVEX_CIBLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KORVEX_CIBLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Everything linked in: the programs need no DLL of the compiler's beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# CTest runs the Windows programs, tests included, under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
