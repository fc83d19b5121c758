#pragma once

#include <windows.h>

#include <cstddef>
#include <new>

// Objects of a class deriving from this live on pages of their own, and
// deleting one makes its pages unreadable (they stay reserved, so nothing
// else lands there): touching the object afterwards faults at once, where
// DeletionWatch would let a read of the kept block pass unseen.
class GuardedAllocation {
public:
    static void* operator new(std::size_t size)
    {
        void* block = ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }
    static void operator delete(void* block, std::size_t size) noexcept
    {
        DWORD previous = 0;
        ::VirtualProtect(block, size, PAGE_NOACCESS, &previous);
    }
};
