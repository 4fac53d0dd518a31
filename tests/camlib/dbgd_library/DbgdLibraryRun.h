// DbgdLibraryRun.h - what the daemon library tests' launcher hands the test run.
#pragma once

// The scratch folder: modules/ (the module folder), logs/ (the log folder), dbgd.log (the
// daemon's own log lines).
constexpr const char* kScratchVariable = "VX_DBGD_TEST_SCRATCH";
// The descriptor of the UDP socket the daemon announces to.
constexpr const char* kAnnounceFdVariable = "VX_DBGD_TEST_ANNOUNCE_FD";
// Run with this argument, the program reports "daemon: yes" or "daemon: no" and exits.
constexpr const char* kProbeArgument = "--dbgd-probe";
