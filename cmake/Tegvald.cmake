# Build speed: every library and test made by the functions below takes the
# same settings, so a new folder builds as fast as the old ones without being
# listed anywhere.
#   TEGVALD_PCH    precompiled headers of what every file parses: the standard
#                  library, GoogleTest in tests, Qt in targets with windows. Never
#                  our own headers, so editing one rebuilds only its users.
#   TEGVALD_UNITY  each target compiled in batches of its sources (one-shot
#                  builds like CI's; an incremental build recompiles a whole
#                  batch for one edited file, so it is off by default).
set(TEGVALD_PCH_STD
    <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <functional>
    <map> <memory> <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>)
# GCC's precompiled Qt headers are hundreds of megabytes, read whole by every
# file: slower than parsing. Clang's load lazily, so there Qt goes in as well.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(TEGVALD_PCH_QT_TESTS <QtWidgets/QtWidgets>)
else()
  set(TEGVALD_PCH_QT_TESTS)
endif()

# One precompiled header per kind of target, not one per target: each is 15 to
# 60 MB and as many processor-seconds, and CI builds the project twice on a
# disk that may be small. A kind's header is made by a small target of its own
# whose compiler options match its users' (libraries position-independent,
# tests as executables), so the compiler accepts it for all of them.
if(TEGVALD_PCH)
  set(anchor ${CMAKE_SOURCE_DIR}/cmake/pch_anchor.cpp)
  add_library(tegvald_pch_lib OBJECT ${anchor})
  target_precompile_headers(tegvald_pch_lib PRIVATE ${TEGVALD_PCH_STD})
  add_executable(tegvald_pch_test ${anchor})
  target_link_libraries(tegvald_pch_test PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(tegvald_pch_test PRIVATE ${TEGVALD_PCH_STD} <gtest/gtest.h> <gmock/gmock.h>)
  if(TEGVALD_GUI)
    # The libraries with windows rely on it: the whole of Qt Widgets in every file.
    add_library(tegvald_pch_qtlib OBJECT ${anchor})
    target_link_libraries(tegvald_pch_qtlib PRIVATE Qt6::Widgets)
    target_precompile_headers(tegvald_pch_qtlib PRIVATE <QtWidgets/QtWidgets> ${TEGVALD_PCH_STD})
    add_executable(tegvald_pch_qttest ${anchor})
    target_link_libraries(tegvald_pch_qttest PRIVATE GTest::gtest GTest::gmock Qt6::Widgets)
    target_precompile_headers(tegvald_pch_qttest PRIVATE
      ${TEGVALD_PCH_STD} <gtest/gtest.h> <gmock/gmock.h> ${TEGVALD_PCH_QT_TESTS})
  endif()
endif()

# tegvald_speed_up(<target> [QT] [TEST])
function(tegvald_speed_up target)
  cmake_parse_arguments(ARG "QT;TEST" "" "" ${ARGN})
  if(TEGVALD_PCH)
    if(ARG_TEST AND ARG_QT)
      target_precompile_headers(${target} REUSE_FROM tegvald_pch_qttest)
    elseif(ARG_TEST)
      target_precompile_headers(${target} REUSE_FROM tegvald_pch_test)
    elseif(ARG_QT)
      target_precompile_headers(${target} REUSE_FROM tegvald_pch_qtlib)
    else()
      target_precompile_headers(${target} REUSE_FROM tegvald_pch_lib)
    endif()
  elseif(ARG_QT AND NOT ARG_TEST)
    # The libraries with windows rely on it: the whole of Qt Widgets in every file.
    target_precompile_headers(${target} PRIVATE <QtWidgets/QtWidgets>)
  endif()
  if(TEGVALD_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TEGVALD_UNITY_BATCH})
  endif()
endfunction()

# tegvald_library(<name> [QT] [DEPS <lib>...] [PRIVATE_DEPS <lib>...] [SOURCES_DIR <dir>])
# One shared library per source folder, built from every .cpp in the folder.
# Headers are included as "<folder>/<file>.h" from the src root.
function(tegvald_library name)
  cmake_parse_arguments(ARG "QT" "SOURCES_DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_SOURCES_DIR)
    set(ARG_SOURCES_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_SOURCES_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${ARG_SOURCES_DIR}/*.h)
  if(sources)
    add_library(${name} SHARED ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(ARG_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
      tegvald_speed_up(${name} QT)
    else()
      tegvald_speed_up(${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tegvald_test(<name> DEPS <lib>... [FIRST_DEPS <lib>...] [SHARDS <n>])
# One GoogleTest executable per test folder, built from every .cpp in it.
# FIRST_DEPS are linked ahead of everything else, so their symbols win
# (an off-screen OpenGL library ahead of the windowing one). SHARDS: a suite
# with a few long cases in a row runs in at least that many processes when
# suites are sharded, so that no process gets two of them.
function(tegvald_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS;FIRST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(qt_sources)
  foreach(src IN LISTS sources)
    file(STRINGS ${src} qt_includes REGEX "^#include [<\"](Q|platform/qt/|support/qt_)")
    if(qt_includes)
      list(APPEND qt_sources ${src})
    endif()
  endforeach()
  if(NOT TEGVALD_GUI)
    # Without Qt: the cases that need it (they include a Qt header or the
    # Qt support of the tests) and the Qt libraries stay out.
    if(qt_sources)
      list(REMOVE_ITEM sources ${qt_sources})
      set(qt_sources)
    endif()
    list(FILTER ARG_DEPS EXCLUDE REGEX "^(platform_qt|Qt6::.*)$")
  endif()
  if(TEGVALD_GUI AND NOT TEGVALD_HEADLESS_TESTS AND TEGVALD_TEST_KIND STREQUAL "headless")
    # The headless sanitizer build runs the cases without Qt; here only the others.
    set(sources ${qt_sources})
  endif()
  if(NOT sources)
    return()
  endif()
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testhome)
  # The environment goes in through the executable itself: ctest keeps only
  # the first entry of an ENVIRONMENT list handed through test discovery.
  add_executable(test_${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/test_env.cpp)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(test_${name} PRIVATE ${ARG_FIRST_DEPS} ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    TEGVALD_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    TEGVALD_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    TEGVALD_TEST_HOME="${CMAKE_BINARY_DIR}/testhome"
    TEGVALD_TEST_CATALOGUE="${CMAKE_SOURCE_DIR}/data/ZuzUdezuv_SA.lang")
  if(qt_sources)
    tegvald_speed_up(test_${name} TEST QT)
  else()
    tegvald_speed_up(test_${name} TEST)
  endif()
  if(TEGVALD_TEST_SHARDS GREATER 0)
    # The suite in a few processes (GoogleTest's shards), each running its
    # share of the cases one after the other and naming each in its output:
    # a process per case costs more than most cases.
    set(shards ${TEGVALD_TEST_SHARDS})
    if(ARG_SHARDS GREATER shards)
      set(shards ${ARG_SHARDS})
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      add_test(NAME ${name}:${index} COMMAND test_${name})
      set_tests_properties(${name}:${index} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
        LABELS ${name})
    endforeach()
  else()
    gtest_discover_tests(test_${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
  endif()
endfunction()

# tegvald_ship_data(<folder> <library>): the files of data/<folder>/ that come
# with the program go into the build's data/<folder>/, beside bin/ as an
# installation keeps them (sGetShippedDataFolder finds them there); <library>
# is built after them, so its tests and the program find them too.
function(tegvald_ship_data folder library)
  file(GLOB shipped CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/${folder}/*)
  set(outputs)
  foreach(file IN LISTS shipped)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data/${folder}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${CMAKE_BINARY_DIR}/data/${folder}/${name}
      DEPENDS ${file})
    list(APPEND outputs ${CMAKE_BINARY_DIR}/data/${folder}/${name})
  endforeach()
  add_custom_target(shipped_${folder} ALL DEPENDS ${outputs})
  add_dependencies(${library} shipped_${folder})
endfunction()
