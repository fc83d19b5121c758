#pragma once

#include <windows.h>

// Owns one GDI object and deletes it when destroyed or when another one is
// attached. Cannot be copied.
class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // Takes ownership of `hObject`, deleting the object held so far.
    BOOL Attach(HGDIOBJ hObject)
    {
        if (hObject == nullptr)
            return FALSE;
        if (hObject != m_hObject)
            DeleteObject();
        m_hObject = hObject;
        return TRUE;
    }
    // Gives up ownership without deleting.
    HGDIOBJ Detach()
    {
        const HGDIOBJ hObject = m_hObject;
        m_hObject = nullptr;
        return hObject;
    }
    BOOL DeleteObject()
    {
        if (m_hObject == nullptr)
            return FALSE;
        const BOOL deleted = ::DeleteObject(m_hObject);
        m_hObject = nullptr;
        return deleted;
    }
};
