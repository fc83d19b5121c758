#pragma once

// The entries of a message map and, beside each, the handler signature it
// calls. Every thunk decodes its message's parameters here, in one place.

#include <type_traits>

#include "framework/cdc.h"
#include "framework/cwnd.h"
#include "framework/geometry.h"
#include "framework/message_map.h"

namespace msgmap {

template <class M>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
    using Class = C;
    using Function = F;
};

template <auto F>
using ClassOf = typename MemberOf<decltype(F)>::Class;

template <auto F, class Signature>
constexpr bool kHas = std::is_same_v<typename MemberOf<decltype(F)>::Function, Signature>;

template <auto F>
ClassOf<F>* Target(CCmdTarget* target)
{
    return static_cast<ClassOf<F>*>(target);
}

// void OnPaint(), and every command or notification handler
template <auto F>
LRESULT NoArgs(CCmdTarget* target, const Message&)
{
    static_assert(kHas<F, void()>, "handler must be: void Handler()");
    (Target<F>(target)->*F)();
    return 0;
}

// LRESULT OnMessage(WPARAM wParam, LPARAM lParam)
template <auto F>
LRESULT Raw(CCmdTarget* target, const Message& msg)
{
    static_assert(kHas<F, LRESULT(WPARAM, LPARAM)>, "handler must be: LRESULT Handler(WPARAM, LPARAM)");
    return (Target<F>(target)->*F)(msg.wParam, msg.lParam);
}

// void OnSysCommand(UINT nID, LPARAM lParam)
template <auto F>
LRESULT SysCommand(CCmdTarget* target, const Message& msg)
{
    static_assert(kHas<F, void(UINT, LPARAM)>, "handler must be: void OnSysCommand(UINT nID, LPARAM lParam)");
    (Target<F>(target)->*F)(static_cast<UINT>(msg.wParam), msg.lParam);
    return 0;
}

// HCURSOR OnQueryDragIcon()
template <auto F>
LRESULT QueryDragIcon(CCmdTarget* target, const Message&)
{
    static_assert(kHas<F, HCURSOR()>, "handler must be: HCURSOR OnQueryDragIcon()");
    return reinterpret_cast<LRESULT>((Target<F>(target)->*F)());
}

// BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
template <auto F>
LRESULT SetCursor(CCmdTarget* target, const Message& msg)
{
    static_assert(kHas<F, BOOL(CWnd*, UINT, UINT)>,
                  "handler must be: BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)");
    CWnd* window = CWnd::FromHandle(reinterpret_cast<HWND>(msg.wParam));
    return (Target<F>(target)->*F)(window, LOWORD(msg.lParam), HIWORD(msg.lParam));
}

// void OnMouseMove(UINT nFlags, CPoint point), point in client coordinates
template <auto F>
LRESULT MouseMove(CCmdTarget* target, const Message& msg)
{
    static_assert(kHas<F, void(UINT, CPoint)>, "handler must be: void OnMouseMove(UINT nFlags, CPoint point)");
    (Target<F>(target)->*F)(static_cast<UINT>(msg.wParam), CPoint(msg.lParam));
    return 0;
}

// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor), a control's own colour request;
// a null brush leaves the request to the parent
template <auto F>
LRESULT CtlColorReflect(CCmdTarget* target, const Message& msg)
{
    static_assert(kHas<F, HBRUSH(CDC*, UINT)>, "handler must be: HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)");
    CDC dc(reinterpret_cast<HDC>(msg.wParam));
    return reinterpret_cast<LRESULT>((Target<F>(target)->*F)(&dc, msg.message - WM_CTLCOLORMSGBOX));
}

// HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor), a parent's answer
// for one of its controls
template <auto F>
LRESULT CtlColor(CCmdTarget* target, const Message& msg)
{
    static_assert(kHas<F, HBRUSH(CDC*, CWnd*, UINT)>,
                  "handler must be: HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)");
    CDC dc(reinterpret_cast<HDC>(msg.wParam));
    CWnd* control = CWnd::FromHandle(reinterpret_cast<HWND>(msg.lParam));
    return reinterpret_cast<LRESULT>((Target<F>(target)->*F)(&dc, control, msg.message - WM_CTLCOLORMSGBOX));
}

} // namespace msgmap

// Window messages.
#define ON_WM_PAINT() {WM_PAINT, 0, 0, &msgmap::NoArgs<&ThisClass::OnPaint>},
#define ON_WM_SYSCOMMAND() {WM_SYSCOMMAND, 0, 0, &msgmap::SysCommand<&ThisClass::OnSysCommand>},
#define ON_WM_QUERYDRAGICON() {WM_QUERYDRAGICON, 0, 0, &msgmap::QueryDragIcon<&ThisClass::OnQueryDragIcon>},
#define ON_WM_SETCURSOR() {WM_SETCURSOR, 0, 0, &msgmap::SetCursor<&ThisClass::OnSetCursor>},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, 0, &msgmap::MouseMove<&ThisClass::OnMouseMove>},
#define ON_WM_CTLCOLOR() {WM_CTLCOLOR, 0, 0, &msgmap::CtlColor<&ThisClass::OnCtlColor>},
#define ON_MESSAGE(message, handler) {message, 0, 0, &msgmap::Raw<&ThisClass::handler>},

// Commands and notifications from controls, menus and accelerators.
#define ON_COMMAND(id, handler) {WM_COMMAND, 0, static_cast<UINT>(id), &msgmap::NoArgs<&ThisClass::handler>},
#define ON_CONTROL(code, id, handler) \
    {WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), &msgmap::NoArgs<&ThisClass::handler>},
#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_EN_CHANGE(id, handler) ON_CONTROL(EN_CHANGE, id, handler)
#define ON_STN_CLICKED(id, handler) ON_CONTROL(STN_CLICKED, id, handler)

// A control's own notifications and colour requests, reflected back to it
// by its parent before the parent's map sees them.
#define ON_CONTROL_REFLECT(code, handler) \
    {kReflected | WM_COMMAND, static_cast<UINT>(code), 0, &msgmap::NoArgs<&ThisClass::handler>},
#define ON_WM_CTLCOLOR_REFLECT() {kReflected | WM_CTLCOLOR, 0, 0, &msgmap::CtlColorReflect<&ThisClass::CtlColor>},
