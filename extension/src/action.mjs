// What the toolbar button and the shortcut open: it opens the popup in a
// window of its own (popup_window.mjs) and closes once that window has the
// focus. It holds no field, so nothing typed before the window shows goes
// anywhere.
import { openPopupWindow } from './popup_window.mjs';

window.addEventListener('blur', () => window.close());
openPopupWindow().catch((error) => {
  document.getElementById('action-status').textContent = `Mirrowin could not open its window (${error?.message ?? error}).`;
});
