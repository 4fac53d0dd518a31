// QtTestEntry.h - the entry points of the Qt test files of one program, by file name: all that the
// program's main needs, without Qt (QtTestRegistry.h builds the test files' main macros on it).
#pragma once

// An entry point: the test file's former main().
using tfQtTestEntry = int (*)(int, char**);

// Registers afEntry under the base name of acSourceFile ("about_box_test" for
// ".../about_box_test.cpp"); the answer only serves to run this at static initialisation.
bool RegisterQtTest(const char* acSourceFile, tfQtTestEntry afEntry);
