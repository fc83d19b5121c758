// What the toolbar button and the shortcut open: it opens the popup in a
// window of its own (popup_window.mjs), which closes this page once it has
// the focus. It holds no field, so nothing typed before the window shows
// goes anywhere.
import { openPopupWindow } from './popup_window.mjs';

openPopupWindow().catch((error) => {
  document.getElementById('action-status').textContent = `Mirrowin could not open its window (${error?.message ?? error}).`;
});
