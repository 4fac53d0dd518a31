// TsanQtModules.h - the ThreadSanitizer options of a test program that runs Qt code on several
// threads. Any number of the program's files may include it: the definition is weak, so the copies
// are one, and it still replaces the sanitizer's own default.
//
// Qt is not built with ThreadSanitizer: its event queue carries queued signals across threads
// under locks the sanitizer cannot see, and its signal delivery and QThread bookkeeping touch
// memory the same way, so the allocations, frees and accesses made inside Qt would show as races.
// Accesses made inside such libraries (and the sanitizer's interceptors called from them) are not
// counted; every access in code built here still is, so what is reported is a race in our code.
#pragma once

extern "C" __attribute__((weak)) const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}
