# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads variant, which has
# std::thread and std::mutex):
#
#   cmake -S . -B build-windows/cli -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DTOLVANE_WINDOWS_PREFIXES="<staged prefix>;<Qt for MinGW>"
#
# TOLVANE_WINDOWS_PREFIXES lists the folders that hold Windows libraries and CMake packages: the staged
# prefix of links to Debian's header-only libraries (scripts/stage-windows-deps) and Qt built for MinGW.
# The host's /usr/include is never searched: glibc's headers would shadow MinGW's.
#
# TOLVANE_MINGW_STATIC (ON by default) links the C and C++ runtimes into every executable, so that
# tolvane-cli.exe and the test programs need only Windows' own DLLs. The window and Qt share one
# runtime in DLLs instead (OFF), since the C++ objects they pass must come from one runtime.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TOLVANE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOLVANE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOLVANE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TOLVANE_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${TOLVANE_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TOLVANE_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "")

# Programs come from the host; libraries, headers and packages only from MinGW and the listed prefixes.
set(TOLVANE_WINDOWS_PREFIXES "" CACHE STRING "Folders holding Windows libraries and CMake packages")
set(CMAKE_FIND_ROOT_PATH /usr/${TOLVANE_MINGW_TRIPLET} ${TOLVANE_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

option(TOLVANE_MINGW_STATIC "Link the C and C++ runtimes into every executable" ON)
if(TOLVANE_MINGW_STATIC)
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()

# Test programs and generators run under wine (quietly: its debug channels off).
find_program(TOLVANE_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(TOLVANE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env;WINEDEBUG=-all;${TOLVANE_WINE})
endif()

# Boost is found by its headers (FindBoost), not by the host's BoostConfig.cmake.
set(Boost_NO_BOOST_CMAKE ON)
