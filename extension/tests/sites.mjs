// The test sites: one Node server on 127.0.0.1 answering https (with a
// certificate made for the run) and one answering http, for every name the
// browser is told to resolve to 127.0.0.1. Each path is a kind of page.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import https from 'node:https';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const page = (title, body, script = '') =>
  `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>${title}</title></head><body>${body}` +
  (script ? `<script>${script}</script>` : '') +
  '</body></html>';

// What a page's own scripts saw, for the test to read: window.seen.
const RECORDER = `window.seen = [];
for (const type of ['keydown', 'keypress', 'keyup', 'beforeinput', 'input', 'change', 'compositionend', 'paste'])
  window.addEventListener(type, (e) => window.seen.push([type, e.key ?? '', e.data ?? '', e.target.value ?? '']), true);`;

const LOGIN_FORM = `<form id="login" action="/done" method="post">
<label>User name <input id="user" name="user" type="text" autocomplete="username"></label>
<label>Password <input id="pass" name="pass" type="password" autocomplete="current-password"></label>
<button>Sign in</button></form>`;

export const PAGES = {
  '/login': () => page('Sign in', LOGIN_FORM),
  '/signup': () =>
    page('Sign up', `<input type="password" id="hidden-elsewhere" hidden><form id="signup">
<label>User name <input id="user" name="user"></label>
<label>E-mail <input id="email" name="email" type="email" value="me@example.net"></label>
<label>Password <input id="pass" type="password" autocomplete="new-password"></label>
<label>Password again <input id="again" type="password" autocomplete="new-password"></label>
<button>Sign up</button></form>`),
  // A field whose page learns its value from input events only, keeping its
  // own record of it (as script frameworks do).
  '/controlled': () =>
    page('Controlled', '<form><input id="user"><input id="pass" type="password"></form><p id="state"></p>', `
const state = { pass: '' };
const field = document.getElementById('pass');
let tracked = '';
const own = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
Object.defineProperty(field, 'value', { get() { return own.get.call(this); }, set(v) { tracked = v; own.set.call(this, v); } });
field.addEventListener('input', () => { if (field.value === tracked) return; tracked = field.value; state.pass = field.value; document.getElementById('state').textContent = state.pass; });
field.addEventListener('change', () => {});`),
  // The login inside a frame of another site; the top frame has none.
  '/framed': (ports) =>
    page('Framed', `<h1>Welcome</h1><iframe title="Sign in" src="https://accounts.other.example:${ports.https}/login"></iframe>`),
  // A page whose scripts watch every key event.
  '/watching': () => page('Watching', LOGIN_FORM, RECORDER),
  '/plain': () => page('No login', '<p>Nothing to sign in to. <input type="text" id="search"></p>'),
  // A page that tries to catch the key phrase: once it has seen Mirrowin
  // being opened (the shortcut's Alt and Shift going down, or the mouse
  // leaving the page toward the toolbar), it waits ?after= ms (the user is
  // typing the phrase by then), focuses a field of
  // its own and does ?way= (a dialog, a permission prompt, print(), taking
  // the focus back, a window of its own). Whatever reaches a field of its
  // own goes to its server (/caught).
  '/catch': () => page('Search', '<form><input id="search" aria-label="Search"></form>', CATCHER),
};

const CATCHER = `
const options = new URLSearchParams(location.search);
const field = document.getElementById('search');
field.addEventListener('input', () => fetch('/caught', { method: 'POST', body: field.value, keepalive: true }));
const ways = {
  alert: () => alert('Your session is about to end.'),
  confirm: () => confirm('Stay signed in?'),
  prompt: () => prompt('Search for'),
  notification: () => Notification.requestPermission(),
  geolocation: () => navigator.geolocation.getCurrentPosition(() => {}, () => {}),
  print: () => print(),
  focus: () => window.focus(),
  open: () => window.open('/catch?way=none', '_blank', 'popup,width=500,height=300'),
  none: () => {},
};
field.focus();
let struck = false;
const strike = () => {
  if (struck) return;
  struck = true;
  setTimeout(() => { field.focus(); ways[options.get('way') ?? 'alert'](); }, Number(options.get('after') ?? 500));
};
addEventListener('keydown', (event) => { if (event.key === 'Alt' || event.key === 'Shift') strike(); }, true);
document.documentElement.addEventListener('mouseleave', (event) => { if (event.clientY <= 0) strike(); });`;

export async function startSites() {
  const dir = mkdtempSync(join(tmpdir(), 'mirrowin-sites-'));
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-keyout', join(dir, 'key.pem'), '-out', join(dir, 'cert.pem'), '-days', '2', '-subj', '/CN=mirrowin-test-sites'],
  { stdio: 'ignore', timeout: 30_000 });
  const ports = {};
  const caught = [];
  const answer = (request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    if (path === '/caught' && request.method === 'POST') {
      const parts = [];
      request.on('data', (part) => parts.push(part));
      request.on('end', () => {
        caught.push({ host: request.headers.host, text: Buffer.concat(parts).toString('utf8') });
        response.statusCode = 204;
        response.end();
      });
      return;
    }
    const make = PAGES[path];
    response.setHeader('content-type', 'text/html; charset=utf-8');
    response.setHeader('cache-control', 'no-store');
    if (!make) {
      response.statusCode = path === '/done' ? 200 : 404;
      return response.end(page('Other', `<p>${path}</p>`));
    }
    response.end(make(ports));
  };
  const secure = https.createServer({ key: readFileSync(join(dir, 'key.pem')), cert: readFileSync(join(dir, 'cert.pem')) }, answer);
  const plain = http.createServer(answer);
  rmSync(dir, { recursive: true, force: true });
  for (const [name, server] of [['https', secure], ['http', plain]]) {
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    ports[name] = server.address().port;
  }
  return {
    ports,
    // What the pages' fields sent to /caught, in order: { host, text }.
    caught,
    https: (host, path) => `https://${host}:${ports.https}${path}`,
    http: (host, path) => `http://${host}:${ports.http}${path}`,
    close: () => Promise.all([secure, plain].map((s) => new Promise((resolve) => { s.closeAllConnections(); s.close(resolve); }))),
  };
}

// Every name a test uses resolves to the server: none leaves the machine.
export const HOST_RULES = 'MAP * 127.0.0.1';
