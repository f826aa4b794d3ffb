#pragma once
// Memory for parsed site structures, in chunks of large pages where the system gives them: a 20 MB
// site takes some 40 MB once parsed and indexed, which in 4 KB pages is 10,000 page faults and a
// good third of reading the site.

#include <cstddef>
#include <new>

// Hands the parser this memory; once per process, before the first document.
void UseSiteMemory();

// Sixteen-byte aligned; nullptr when none is left.
void* AllocateSiteMemory(size_t nBytes);
void FreeSiteMemory(void* p);

// For the structure's own tables.
template <class T>
struct CSiteAllocator
{
    using value_type = T;
    CSiteAllocator() = default;
    template <class U>
    CSiteAllocator(const CSiteAllocator<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        if (n > size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        if (void* p = AllocateSiteMemory(n * sizeof(T)))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) noexcept { FreeSiteMemory(p); }
    template <class U>
    bool operator==(const CSiteAllocator<U>&) const noexcept
    {
        return true;
    }
};
