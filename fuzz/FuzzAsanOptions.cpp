// FuzzAsanOptions.cpp - the AddressSanitizer options every fuzz target starts with (the environment's
// ASAN_OPTIONS still win). Each input allocates and frees many short-lived buffers (file buffers,
// settings objects, frames); behind the default quarantine of 256 MiB every allocation got fresh
// pages, and their page faults took most of a run's time. 16 MiB still keeps the frees of the last
// inputs, so a use after free within an input is still caught.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
