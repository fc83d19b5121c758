// The popup's window of its own. A browser's action popup closes the moment
// anything else takes the focus, and a page can make that happen while the
// key phrase is typed (a dialog, a permission prompt, print()): the rest of
// the phrase then went into the page. So the toolbar button and the
// shortcut open a small page (action.html) that opens the popup in a window
// of its own, which the page's dialogs neither close nor take the keyboard
// from. The window works for the tab it was opened on, named in its address
// (the browser gave the extension that tab, activeTab, when it was opened).
import { api } from './extension_api.mjs';

const POPUP_PAGE = 'popup.html';
// The window's first size, in the browser's pixels; it fits its height to
// the popup once that is laid out.
const WIDTH = 460;
const HEIGHT = 640;

const isPopup = (view) => new URL(view.location.href).pathname === `/${POPUP_PAGE}`;

// From the action's page: closes any popup window already open (each works
// for the tab it was opened on) and opens one for the active tab, at the
// right-hand side of the browser window, below its toolbar.
export async function openPopupWindow() {
  const [[tab], browserWindow] = await Promise.all([
    api.tabs.query({ active: true, currentWindow: true }),
    api.windows.getCurrent(),
  ]);
  for (const view of api.extension.getViews()) if (view !== window && isPopup(view)) view.close();
  const url = tab ? `${POPUP_PAGE}?tab=${tab.id}` : POPUP_PAGE;
  const shape = { type: 'popup', url, width: WIDTH, height: HEIGHT, focused: true };
  try {
    await api.windows.create({ ...shape, ...besideToolbar(browserWindow) });
  } catch {
    // A place the browser refuses (off its screen): the browser's own choice.
    await api.windows.create(shape);
  }
}

const besideToolbar = ({ left, top, width }) =>
  [left, top, width].every(Number.isInteger)
    ? {
        left: Math.max(screen.availLeft ?? 0, Math.min(left + width - WIDTH - 16, (screen.availLeft ?? 0) + screen.availWidth - WIDTH)),
        top: Math.max(screen.availTop ?? 0, Math.min(top + 72, (screen.availTop ?? 0) + screen.availHeight - HEIGHT)),
      }
    : {};

// In the popup's window: closes the action's page once this window has the
// focus (until then, what is typed goes to that page, which takes nothing).
export function closeActionPage() {
  const close = () => {
    for (const view of api.extension.getViews({ type: 'popup' })) view.close();
  };
  if (document.hasFocus()) close();
  else window.addEventListener('focus', close, { once: true });
}

// In the popup's window: while the key phrase is being typed (a key in
// `field` less than TYPING ms ago), a window of the browser that opens and
// takes the keyboard (a page may open one: the click that brought the user
// to it lets it) gives it straight back, and `onTakenBack` is called: keys
// typed in that moment went to that window. Windows the user goes to
// otherwise, and other programs, keep it.
const TYPING = 2000;
export function holdKeyboard(field, onTakenBack) {
  let typedAt = -Infinity;
  const opened = new Set();
  field.addEventListener('keydown', () => (typedAt = performance.now()));
  const typing = () => document.activeElement === field && performance.now() - typedAt < TYPING;
  const takeBack = () => api.windows.update(api.windows.WINDOW_ID_CURRENT, { focused: true }).catch(() => {});
  api.windows.onCreated.addListener((created) => {
    opened.add(created.id);
    if (typing()) takeBack();
  });
  api.windows.onFocusChanged.addListener((id) => {
    if (!opened.has(id) || !typing()) return;
    takeBack();
    onTakenBack();
  });
}

// In the popup's window: the tab it works for, or null (none named, or gone).
export async function popupTab() {
  const named = new URLSearchParams(location.search).get('tab');
  const id = Number(named);
  if (named === null || !Number.isSafeInteger(id)) return null;
  try {
    return await api.tabs.get(id);
  } catch {
    return null;
  }
}

// Keeps the popup's window as tall as the popup (at most the screen), so
// that nothing of it has to be scrolled to: now, and whenever the popup
// grows or shrinks (a longer message). The browser measures the window in
// its own pixels, the page in CSS pixels (the zoom sets how many to one).
export async function fitPopupWindow() {
  const fit = async () => {
    const shown = await api.windows.getCurrent();
    if (shown.type !== 'popup' || !Number.isInteger(shown.height) || window.outerHeight === 0) return;
    const scale = shown.height / window.outerHeight;
    const wanted = Math.round(shown.height + (document.body.scrollHeight - window.innerHeight) * scale);
    const height = Math.min(wanted, Math.round(screen.availHeight * scale));
    if (Math.abs(height - shown.height) > 1) await api.windows.update(shown.id, { height });
  };
  let height = document.body.scrollHeight;
  new ResizeObserver(() => {
    if (document.body.scrollHeight === height) return;
    height = document.body.scrollHeight;
    fit().catch(() => {});
  }).observe(document.body);
  await fit();
}
