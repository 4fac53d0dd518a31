# vx_add_plugin_tests(PLUGIN [LIBS libs...] [MODULES modules...])
# The tests of one plugin, from the folder that calls it: one Qt Test program, <plugin>_tests, of
# every *_test.cpp (see vx_add_qt_tests), each file a CTest test <plugin>_<file name> labelled
# "plugins". The program links LIBS (the plugin's classes, its test rigs), the viewer harness
# (tests/support/ViewerHarness.h) with the test support, and the camera library. It gets
# VX_PLUGIN_DIR, the folder every plugin module is built into (cmake/Plugins.cmake), and is built
# after the plugin's module and the other modules it loads (MODULES), so a test that loads a module
# finds it built.
function(vx_add_plugin_tests PLUGIN)
  cmake_parse_arguments(ARG "" "" "LIBS;MODULES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  list(SORT sources)
  set(program ${PLUGIN}_tests)
  vx_add_qt_tests(${program} PREFIX ${PLUGIN}_ SOURCES ${sources}
    LIBS ${ARG_LIBS} vx_viewer_harness vx_test_support vxcamlib3 LABELS plugins)
  add_dependencies(${program} ${PLUGIN} ${ARG_MODULES})
  target_compile_definitions(${program} PRIVATE VX_PLUGIN_DIR="${VX_PLUGIN_DIR}")
endfunction()
