# vx_add_qt_test(NAME SOURCES... LIBS libs... LABELS labels...)
# One Qt Test executable per test file, run offscreen with isolated settings and a fixed time zone.
function(vx_add_qt_test NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${NAME} ${ARG_SOURCES})
  set_target_properties(${NAME} PROPERTIES AUTOMOC ON AUTOUIC ON)
  target_link_libraries(${NAME} PRIVATE Qt5::Test ${ARG_LIBS})
  add_test(NAME ${NAME} COMMAND ${NAME})
  set_tests_properties(${NAME} PROPERTIES
    LABELS "${ARG_LABELS}"
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${NAME}.config;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${NAME}.data;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/${NAME}.runtime;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan-qt.supp"
    TIMEOUT 300)
endfunction()
