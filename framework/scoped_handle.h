#pragma once

#include <windows.h>

// Owns one system handle and closes it with `Close` when destroyed. Cannot
// be copied; moving hands the handle on.
template <class Handle, auto Close>
class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(Handle handle) : m_handle(handle) {}
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : m_handle(other.Release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    ~ScopedHandle() { Reset(); }

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != Handle{}; }

    Handle Release()
    {
        const Handle handle = m_handle;
        m_handle = Handle{};
        return handle;
    }
    void Reset(Handle handle = Handle{})
    {
        if (m_handle != Handle{})
            Close(m_handle);
        m_handle = handle;
    }

private:
    Handle m_handle{};
};

// The owners the program needs.
using ScopedModule = ScopedHandle<HMODULE, &::FreeLibrary>;     // LoadLibrary
using ScopedCursor = ScopedHandle<HCURSOR, &::DestroyIcon>;     // CopyIcon of a cursor
using ScopedKernelHandle = ScopedHandle<HANDLE, &::CloseHandle>; // processes, threads, events
using ScopedKey = ScopedHandle<HKEY, &::RegCloseKey>;            // RegOpenKeyEx
