// The extension's manifest for each browser. Chromium and Firefox differ in
// one thing: Firefox wants its own settings (an id, the data it collects:
// none, and the first version that knows that key).
export const BROWSERS = ['chromium', 'firefox'];

export const PERMISSIONS = ['activeTab', 'scripting', 'storage'];
export const EXTENSION_PAGES_POLICY = "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'";
export const GECKO_ID = 'mirrowin@mirrowin.example.com';
// The toolbar's and the extensions list's icons: the program's 32-pixel
// icon, scaled up by whole pixels (extension/build.mjs draws them).
export const ICON_SIZES = [32, 64, 128];
export const iconFile = (size) => `icons/icon-${size}.png`;
// Neither browser gives this combination a use of its own.
export const SHORTCUT = 'Alt+Shift+M';

export function manifest(browser, version) {
  return {
    manifest_version: 3,
    name: 'Mirrowin',
    version,
    description: 'The password of a phrase only you remember, for the site you are on, filled in where it is asked for. Nothing is sent anywhere.',
    permissions: PERMISSIONS,
    icons: Object.fromEntries(ICON_SIZES.map((size) => [String(size), iconFile(size)])),
    action: { default_title: 'Mirrowin', default_popup: 'action.html', default_icon: { 32: iconFile(32), 64: iconFile(64) } },
    options_ui: { page: 'options.html', open_in_tab: true },
    commands: { _execute_action: { suggested_key: { default: SHORTCUT }, description: 'Open Mirrowin' } },
    content_security_policy: { extension_pages: EXTENSION_PAGES_POLICY },
    ...(browser === 'firefox'
      ? {
          browser_specific_settings: {
            gecko: { id: GECKO_ID, strict_min_version: '142.0', data_collection_permissions: { required: ['none'] } },
          },
        }
      : {}),
  };
}
