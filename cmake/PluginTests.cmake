# vx_add_plugin_tests(PLUGIN [LIBS libs...] [MODULES modules...])
# The tests of one plugin, from the folder that calls it: the Qt Test program <plugin>_tests of every
# *_test.cpp and, apart, <plugin>_concurrency_tests of the *_concurrency_test.cpp files, the only one
# the ThreadSanitizer build makes (see vx_add_qt_tests); each file is a CTest test
# <plugin>_<file name> labelled "plugins". The programs link LIBS (the plugin's classes, its test
# rigs), the viewer harness (tests/support/ViewerHarness.h) with the test support, and the camera
# library. They get VX_PLUGIN_DIR, the folder every plugin module is built into
# (cmake/Plugins.cmake), and are built after the plugin's module and the other modules it loads
# (MODULES), so a test that loads a module finds it built.
function(vx_add_plugin_tests PLUGIN)
  cmake_parse_arguments(ARG "" "" "LIBS;MODULES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  list(SORT sources)
  set(concurrency_sources ${sources})
  list(FILTER concurrency_sources INCLUDE REGEX "_concurrency_test\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "_concurrency_test\\.cpp$")
  set(programs)
  if(concurrency_sources)
    list(APPEND programs ${PLUGIN}_concurrency_tests)
    set(${PLUGIN}_concurrency_tests_sources ${concurrency_sources})
  endif()
  if(sources AND NOT VX_SANITIZE STREQUAL "thread")
    list(APPEND programs ${PLUGIN}_tests)
    set(${PLUGIN}_tests_sources ${sources})
  endif()
  foreach(program ${programs})
    vx_add_qt_tests(${program} PREFIX ${PLUGIN}_ SOURCES ${${program}_sources}
      LIBS ${ARG_LIBS} vx_viewer_harness vx_test_support vxcamlib3 LABELS plugins)
    add_dependencies(${program} ${PLUGIN} ${ARG_MODULES})
    target_compile_definitions(${program} PRIVATE VX_PLUGIN_DIR="${VX_PLUGIN_DIR}")
  endforeach()
endfunction()
