# Build helpers shared by every library, test and benchmark folder.

set(MIRELO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Wcast-align -Wunused -Woverloaded-virtual -Wimplicit-fallthrough)
# g++ 12 reports false -Wrestrict overlaps inside std::string at -O3 (GCC bug 105329).
# -Wnull-dereference is left out for the same reason: at -O2 and above g++ 12 flags
# paths inside libstdc++'s own containers that cannot be taken.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND MIRELO_WARNINGS -Wno-restrict)
endif()
if(MIRELO_WERROR)
  list(APPEND MIRELO_WARNINGS -Werror)
endif()

# Debug sections are most of every object and binary. Compressed they take half the disk, and
# gdb and the sanitizers' backtraces read them as they are.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz MIRELO_HAS_COMPRESSED_DEBUG)
if(MIRELO_HAS_COMPRESSED_DEBUG)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

# Thin archives point at their objects instead of copying them.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")

if(MIRELO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Every sanitizer check keeps a record with pointers in it; a position-dependent test binary
  # needs no run-time relocation for each of them, which was a third of its size.
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
endif()

# Every library folder includes through these roots:
#   "runtime/DateTime.h", "engine/GameObject.h", "sdk/playfab/...", "core/...", "server/..."
set(MIRELO_INCLUDE_ROOTS ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/platform)

# mirelo_library(<target> [DEPS targets...] [PRIVATE_DEPS targets...])
# Compiles every .cpp below the calling folder (recursively) into one static library.
function(mirelo_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${MIRELO_INCLUDE_ROOTS})
    target_compile_options(${target} PRIVATE ${MIRELO_WARNINGS})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${MIRELO_INCLUDE_ROOTS})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# mirelo_test(<target> [DEPS targets...])
# One GoogleTest executable from every .cpp in the calling folder, registered with CTest.
function(mirelo_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources} ${CMAKE_SOURCE_DIR}/cmake/TestEnvironment.cpp)
  target_compile_options(${target} PRIVATE ${MIRELO_WARNINGS})
  target_include_directories(${target} PRIVATE ${MIRELO_INCLUDE_ROOTS})
  target_compile_definitions(${target} PRIVATE
    MIRELO_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}" MIRELO_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120)
endfunction()

# mirelo_bench(<target> SOURCES files... [DEPS targets...])
function(mirelo_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${MIRELO_WARNINGS})
  target_include_directories(${target} PRIVATE ${MIRELO_INCLUDE_ROOTS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# Rebuilds across several work trees reuse each other's objects when ccache is there.
find_program(MIRELO_CCACHE ccache)
if(MIRELO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${MIRELO_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${MIRELO_CCACHE})
endif()
