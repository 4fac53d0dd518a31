# The one folder every plugin module is built into, beside the viewer executable; plugin tests find
# the modules there (cmake/PluginTests.cmake).
set(VX_PLUGIN_DIR ${CMAKE_BINARY_DIR}/viewer/plugins)

# vx_add_plugin(NAME SOURCES sources... LIBS libs...)
# One viewer plugin: a Qt plugin library (MODULE) linked to the framework, built into the one folder
# beside the viewer executable where the viewer looks for its plugins and PluginManager.ini, so the
# viewer runs from the build tree. AUTORCC is on because each plugin carries its own icon resources.
function(vx_add_plugin NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${NAME} MODULE ${ARG_SOURCES})
  # The generator expression keeps multi-configuration generators from adding a folder per
  # configuration.
  # Hidden visibility, inline functions included: a plugin exports only its plugin entry points, so
  # its own inline code (a uic form class, say) never binds to a same-named one another library
  # exports (the framework's form "PlotChooser").
  set_target_properties(${NAME} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY $<1:${VX_PLUGIN_DIR}>)
  target_link_libraries(${NAME} PRIVATE pravixframework ${ARG_LIBS})
  # Every module's name, for the tests that load them all (tests/plugins/modules).
  set_property(GLOBAL APPEND PROPERTY VX_PLUGIN_MODULES ${NAME})
endfunction()
