// Addresses as users paste them, generated from a seed: hosts of the
// vectors' kinds with invisible characters the international names'
// mapping ignores, full-width forms, mixed case, percent-escapes, users and
// ports. The Node and the Chromium tests give each to the URL parser of
// their own and to the engine.
const HOSTS = ['example.com', 'login.example.co.uk', 'me.github.io', 'münchen.de', 'пример.рф', 'shop.example.blogspot.com', 'a.b.test.ck', 'www.ck'];
const INVISIBLE = ['\u00AD', '\u200B', '\u2060', '\uFEFF', '\u034F', '\uFE00', '\uFE0F', '\u180B', '\u{E0100}'];

// A small seeded generator (mulberry32), so that a failure can be run again.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const fullWidth = (c) => (c >= '!' && c <= '~' ? String.fromCharCode(c.charCodeAt(0) - 0x21 + 0xff01) : c);
const percent = (c) => [...new TextEncoder().encode(c)].map((b) => `%${b.toString(16).toUpperCase().padStart(2, '0')}`).join('');

export function pastedAddresses(seed, count) {
  const random = generator(seed);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const addresses = [];
  for (let i = 0; i < count; i++) {
    let host = '';
    for (const c of pick(HOSTS)) {
      const r = random();
      if (r < 0.1) host += pick(INVISIBLE) + c;
      else if (r < 0.18 && c !== '.') host += fullWidth(c);
      else if (r < 0.22 && c === '.') host += pick(['\u3002', '\uFF0E', '\uFF61']);
      else if (r < 0.34) host += c.toUpperCase();
      else if (r < 0.4 && c !== '.') host += percent(c);
      else host += c;
    }
    const user = random() < 0.2 ? `${pick(['alice', 'a:b', 'x%40y'])}@` : '';
    const port = random() < 0.2 ? `:${pick(['', '443', '8080', '00080'])}` : '';
    const scheme = pick(['https://', 'http://', 'HTTPS://', 'https:\\\\']);
    addresses.push(`${scheme}${user}${host}${port}${pick(['/', '/login?next=/', '#top', ''])}`);
  }
  return addresses;
}
