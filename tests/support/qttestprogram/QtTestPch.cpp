// QtTestPch.cpp - the one source of the target whose precompiled header (Qt and the test registry)
// every Qt test program reuses (cmake/QtTests.cmake).
