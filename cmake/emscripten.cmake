# Building for the browser with Debian's emscripten: its own toolchain file, plus a staged prefix that
# lets find_package see the header-only packages (nlohmann-json, CLI11, Boost) without putting the
# host's /usr/include, whose C library headers would shadow emscripten's, on the include path.
# TOLVANE_WEB_PREFIX may name a further prefix (a googletest built with emscripten, for the tests);
# TOLVANE_WEB_EXCEPTIONS=ON builds with exception catching.
set(TOLVANE_EMSCRIPTEN_PLATFORM /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Node 18 and later: the 3.1.6 loader would fetch() the .wasm by its file path; the tests run the
# programs with the host's real files (NODERAWFS), so the loader reads them as files.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING
    "Runs a program built for the browser")
include(${TOLVANE_EMSCRIPTEN_PLATFORM})
# This file is read more than once in a configure run: add the flags once.
if(NOT CMAKE_CXX_FLAGS_INIT MATCHES "emscripten_charconv")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -include ${CMAKE_CURRENT_LIST_DIR}/emscripten_charconv.h")
  # The tests catch exceptions (EXPECT_THROW); emscripten only throws them unless told otherwise.
  if(TOLVANE_WEB_EXCEPTIONS)
    string(APPEND CMAKE_CXX_FLAGS_INIT " -fexceptions")
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fexceptions")
  endif()
endif()

get_filename_component(_tolvane_binary_root "${CMAKE_BINARY_DIR}" ABSOLUTE)
set(_tolvane_stage "${_tolvane_binary_root}/host-headers")
set(_tolvane_links
    include/nlohmann include/CLI include/boost
    share/cmake/nlohmann_json share/cmake/CLI11)
foreach(_link IN LISTS _tolvane_links)
  if(EXISTS "/usr/${_link}" AND NOT EXISTS "${_tolvane_stage}/usr/${_link}")
    get_filename_component(_parent "${_tolvane_stage}/usr/${_link}" DIRECTORY)
    file(MAKE_DIRECTORY "${_parent}")
    file(CREATE_LINK "/usr/${_link}" "${_tolvane_stage}/usr/${_link}" SYMBOLIC)
  endif()
endforeach()
list(APPEND CMAKE_FIND_ROOT_PATH "${_tolvane_stage}")
# Boost's own package files resolve their links and would name /usr/include: find it by its headers.
set(Boost_NO_BOOST_CMAKE ON)
set(Boost_INCLUDE_DIR "${_tolvane_stage}/usr/include" CACHE PATH "Boost's headers, staged")
if(TOLVANE_WEB_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${TOLVANE_WEB_PREFIX}")
endif()
