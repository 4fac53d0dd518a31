# vx_add_plugin_tests(PLUGIN [LIBS libs...] [MODULES modules...])
# The tests of one plugin, from the folder that calls it: one Qt Test program per *_test.cpp (see
# vx_add_qt_test), named <plugin>_<file name> and labelled "plugins". Every program links LIBS (the
# plugin's classes, its test rigs), the viewer harness (tests/support/ViewerHarness.h) with the test
# support, and the camera library. Each gets VX_PLUGIN_DIR, the folder every plugin module is built
# into (cmake/Plugins.cmake), and is built after the plugin's module and the other modules it loads
# (MODULES), so a test that loads a module finds it built.
function(vx_add_plugin_tests PLUGIN)
  cmake_parse_arguments(ARG "" "" "LIBS;MODULES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  list(SORT sources)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    # The ThreadSanitizer build runs only the concurrency tests.
    if(VX_SANITIZE STREQUAL "thread" AND NOT name MATCHES "_concurrency_test$")
      continue()
    endif()
    set(target ${PLUGIN}_${name})
    vx_add_qt_test(${target} SOURCES ${source}
      LIBS ${ARG_LIBS} vx_viewer_harness vx_test_support vxcamlib3 LABELS plugins)
    add_dependencies(${target} ${PLUGIN} ${ARG_MODULES})
    target_compile_definitions(${target} PRIVATE VX_PLUGIN_DIR="${VX_PLUGIN_DIR}")
  endforeach()
endfunction()
