# vx_add_qt_tests(PROGRAM PREFIX prefix SOURCES... LIBS libs... LABELS labels...)
# The Qt Test files of one area built into one program (fewer programs to generate, compile and link);
# each file is still its own CTest test, named PREFIX + file name ("viewer_" + "about_box_test"),
# run in a process of its own (the program runs the file named by its first argument,
# tests/support/QtTestRegistry.h), offscreen with isolated settings and a fixed time
# zone. A file needs nothing but its QTEST_MAIN to join; a setting of one file only is a source file
# property (set_source_files_properties) in the folder that adds the program.
# Every test's time limit, GoogleTest cases and Qt Test files alike: far above any test's run on a
# loaded machine, so only a hang reaches it, and a hang then fails that test instead of stalling CI.
set(VX_TEST_TIMEOUT_SECONDS 300)

# Qt Test gives every file that uses it the build folder's full path (QT_TESTCASE_BUILDDIR, read only
# to find test data). That path would make every Qt test file and the precompiled header differ
# between checkouts, so the compiler cache could not serve a clone at another path (as CI's are).
# A test that needs a file of the source tree is given its path itself.
get_target_property(vx_qt_test_defines Qt5::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER vx_qt_test_defines EXCLUDE REGEX "^QT_TESTCASE_BUILDDIR=")
set_property(TARGET Qt5::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS ${vx_qt_test_defines})

set(VX_QT_TEST_SUPPORT_DIR ${CMAKE_CURRENT_LIST_DIR}/../tests/support)
set(VX_QT_TEST_PROGRAM_DIR ${VX_QT_TEST_SUPPORT_DIR}/qttestprogram)

# Qt and the test registry parsed once for every Qt test program: one precompiled header that every
# program reuses. The programs link the same Qt modules as this target, since Qt's headers read the
# module macros (QT_NETWORK_LIB, ...) and a header precompiled under other macros goes unused.
set(VX_QT_TEST_QT_LIBS Qt5::Test Qt5::Widgets Qt5::Network Qt5::PrintSupport)
add_library(vx_qt_test_pch OBJECT ${VX_QT_TEST_PROGRAM_DIR}/QtTestPch.cpp)
target_link_libraries(vx_qt_test_pch PRIVATE ${VX_QT_TEST_QT_LIBS})
# The registry by its name on the include path, so the generated header reads the same in every
# checkout.
target_include_directories(vx_qt_test_pch PRIVATE ${VX_QT_TEST_SUPPORT_DIR})
target_precompile_headers(vx_qt_test_pch PRIVATE <QtTest> <QtWidgets> <QtTestRegistry.h>)

function(vx_add_qt_tests PROGRAM)
  cmake_parse_arguments(ARG "" "PREFIX" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${PROGRAM} ${ARG_SOURCES} ${VX_QT_TEST_PROGRAM_DIR}/QtTestProgramMain.cpp)
  set_target_properties(${PROGRAM} PROPERTIES AUTOMOC ON AUTOUIC ON)
  target_include_directories(${PROGRAM} PRIVATE ${VX_QT_TEST_SUPPORT_DIR})
  target_link_libraries(${PROGRAM} PRIVATE ${VX_QT_TEST_QT_LIBS} ${ARG_LIBS})
  target_precompile_headers(${PROGRAM} REUSE_FROM vx_qt_test_pch)
  # The program's main and the generated moc collection (empty: test files include their own moc
  # output) need nothing of Qt, and loading the precompiled header costs seconds for each.
  set_source_files_properties(${VX_QT_TEST_PROGRAM_DIR}/QtTestProgramMain.cpp PROPERTIES
    COMPILE_DEFINITIONS VX_QT_TEST_PREFIX="${ARG_PREFIX}" SKIP_PRECOMPILE_HEADERS ON)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${PROGRAM}_autogen/mocs_compilation.cpp
    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  foreach(source ${ARG_SOURCES})
    get_filename_component(file ${source} NAME_WE)
    set(name ${ARG_PREFIX}${file})
    add_test(NAME ${name} COMMAND ${PROGRAM} ${file})
    set_tests_properties(${name} PROPERTIES
      LABELS "${ARG_LABELS}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.config;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.data;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/${name}.runtime;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan-qt.supp"
      TIMEOUT ${VX_TEST_TIMEOUT_SECONDS})
  endforeach()
endfunction()
