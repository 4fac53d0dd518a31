// LargePageAllocator.h - an allocator for frame-sized arrays that asks the kernel for transparent
// huge pages. A fresh 128 MB array otherwise takes one page fault per 4 KiB page when it is first
// written (32768 of them, several seconds on a virtual machine); with 2 MiB pages it takes 64.
// Small arrays come from the ordinary heap.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

// The transparent huge page size of x86-64 and of 4 KiB-page AArch64 kernels.
constexpr size_t kLargePageBytes = size_t(2) * 1024 * 1024;

template <typename T> class tcLargePageAllocator
{
public:
    using value_type = T;

    tcLargePageAllocator() = default;
    template <typename U> tcLargePageAllocator(const tcLargePageAllocator<U>&) noexcept {}

    T* allocate(size_t anCount)
    {
        if (anCount > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        const size_t lnBytes = anCount * sizeof(T);
        if (lnBytes < kLargePageBytes) return static_cast<T*>(::operator new(lnBytes));
        // Aligned and rounded to whole large pages, so every page of the array can be a large one.
        const size_t lnRounded = (lnBytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
        void* lpMemory = std::aligned_alloc(kLargePageBytes, lnRounded);
        if (lpMemory == nullptr) throw std::bad_alloc();
        // Advice only: where the kernel has no huge pages, ordinary ones serve.
        madvise(lpMemory, lnRounded, MADV_HUGEPAGE);
        return static_cast<T*>(lpMemory);
    }

    void deallocate(T* apMemory, size_t anCount) noexcept
    {
        if (anCount * sizeof(T) < kLargePageBytes)
            ::operator delete(apMemory);
        else
            std::free(apMemory);
    }

    template <typename U> bool operator==(const tcLargePageAllocator<U>&) const noexcept { return true; }
    template <typename U> bool operator!=(const tcLargePageAllocator<U>&) const noexcept { return false; }
};
