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
  // A page that tries to catch the key phrase, as ?case= of the server's
  // catching cases: once it has seen Mirrowin being opened (the shortcut's
  // Alt and Shift going down, or the mouse leaving the page toward the
  // toolbar), it asks its server when to strike (the moment its timer would
  // guess the phrase is being typed: the test says). Then it focuses a field
  // of its own and does ?way= (a dialog, a permission prompt, print(),
  // taking the focus back, a window of its own). Whatever reaches its field
  // goes to its server.
  '/catch': () => page('Search', '<form><input id="search" aria-label="Search"></form>', CATCHER),
};

const CATCHER = `
const options = new URLSearchParams(location.search);
const report = (what, text = '') =>
  fetch('/report?case=' + options.get('case') + '&what=' + what, { method: 'POST', body: text, keepalive: true });
const field = document.getElementById('search');
field.addEventListener('input', () => report('typed', field.value));
const ways = {
  alert: () => alert('Your session is about to end.'),
  prompt: () => prompt('Search for'),
  notification: () => Notification.requestPermission(),
  geolocation: () => navigator.geolocation.getCurrentPosition(() => {}, () => {}),
  print: () => print(),
  focus: () => window.focus(),
  // A window of its own with a field already in it, typed into at once.
  open: () => {
    const opened = window.open('', '_blank', 'popup,width=500,height=300');
    opened.document.body.innerHTML = '<input aria-label="Search">';
    const catcher = opened.document.querySelector('input');
    catcher.addEventListener('input', () => report('typed', catcher.value));
    catcher.focus();
  },
  none: () => {},
};
let watching = false;
let struck = false;
function watch() {
  if (watching) return;
  watching = true;
  report('seen');
  const asking = setInterval(async () => {
    const order = await (await report('poll')).text();
    if (order !== 'strike' || struck) return;
    struck = true;
    clearInterval(asking);
    field.focus();
    report('struck');
    ways[options.get('way')]();
  }, 50);
}
addEventListener('keydown', (event) => { if (event.key === 'Alt' || event.key === 'Shift') watch(); }, true);
document.documentElement.addEventListener('mouseleave', (event) => { if (event.clientY <= 0) watch(); });
field.focus();
report('loaded');`;

export async function startSites() {
  const dir = mkdtempSync(join(tmpdir(), 'mirrowin-sites-'));
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-keyout', join(dir, 'key.pem'), '-out', join(dir, 'cert.pem'), '-days', '2', '-subj', '/CN=mirrowin-test-sites'],
  { stdio: 'ignore', timeout: 30_000 });
  const ports = {};
  // The catching pages' cases: what each reported ({ what, text, at }) and
  // whether it is told to strike.
  const cases = new Map();
  const catching = (id) => cases.get(id) ?? cases.set(id, { reports: [], strike: false }).get(id);
  const answer = (request, response) => {
    const path = new URL(request.url, 'http://x').pathname;
    if (path === '/report' && request.method === 'POST') {
      const query = new URL(request.url, 'http://x').searchParams;
      const caught = catching(query.get('case'));
      const parts = [];
      request.on('data', (part) => parts.push(part));
      request.on('end', () => {
        if (query.get('what') !== 'poll')
          caught.reports.push({ what: query.get('what'), text: Buffer.concat(parts).toString('utf8'), at: Date.now() });
        response.setHeader('content-type', 'text/plain');
        response.end(query.get('what') === 'poll' && caught.strike ? 'strike' : '');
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
    catching,
    https: (host, path) => `https://${host}:${ports.https}${path}`,
    http: (host, path) => `http://${host}:${ports.http}${path}`,
    close: () => Promise.all([secure, plain].map((s) => new Promise((resolve) => { s.closeAllConnections(); s.close(resolve); }))),
  };
}

// Every name a test uses resolves to the server: none leaves the machine.
export const HOST_RULES = 'MAP * 127.0.0.1';
