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
      target_precompile_headers(${name} PRIVATE <QtWidgets/QtWidgets>)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tegvald_test(<name> DEPS <lib>... [FIRST_DEPS <lib>...])
# One GoogleTest executable per test folder, built from every .cpp in it.
# FIRST_DEPS are linked ahead of everything else, so their symbols win
# (an off-screen OpenGL library ahead of the windowing one).
function(tegvald_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;FIRST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT TEGVALD_GUI)
    # Without Qt: the cases that need it (they include a Qt header or the
    # Qt support of the tests) and the Qt libraries stay out.
    foreach(src IN LISTS sources)
      file(STRINGS ${src} qt_includes REGEX "^#include [<\"](Q|platform/qt/|support/qt_)")
      if(qt_includes)
        list(REMOVE_ITEM sources ${src})
      endif()
    endforeach()
    list(FILTER ARG_DEPS EXCLUDE REGEX "^(platform_qt|Qt6::.*)$")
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
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
endfunction()
