// Addresses as users paste them, generated from a seed: hosts of the
// vectors' kinds with invisible characters the international names'
// mapping ignores, full-width forms, mixed case, percent-escapes, users and
// ports; letters written decomposed (a letter and its marks, in either
// order), combining marks at a label's start, zero-width joiners and
// non-joiners in and out of their places, right-to-left names kept to or
// broken against the bidirectional rule. The Node and the Chromium tests
// give each to the URL parser of their own and to the engine.
const HOSTS = [
  'example.com', 'login.example.co.uk', 'me.github.io', 'münchen.de', 'пример.рф', 'shop.example.blogspot.com',
  'a.b.test.ck', 'www.ck', 'café.fr', 'việt.vn', 'phở.vn', '한글.kr',
  'דוגמה.ישראל', 'www.מבחן.co.il', 'مثال.إختبار', 'می\u200cخواهم.ir', 'क्षेत्र.भारत', 'श्री.in',
];
const INVISIBLE = ['\u00AD', '\u200B', '\u2060', '\uFEFF', '\u034F', '\uFE00', '\uFE0F', '\u180B', '\u{E0100}'];
const MARKS = ['\u0301', '\u0308', '\u0323', '\u05B0', '\u064E', '\u093E'];
const JOINERS = ['\u200C', '\u200D'];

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

// A character decomposed, as keyboards and pasted text may give it: a
// letter and its marks, at times in the other order (a Hangul syllable: its
// jamo).
function decomposed(c, random) {
  const [letter, ...marks] = c.normalize('NFD');
  if (marks.length > 1 && marks.every((m) => /\p{Mn}/u.test(m)) && random() < 0.5) marks.reverse();
  return letter + marks.join('');
}

// One label with the damage a paste may do: a mark or a digit before it,
// a joiner within, a Latin letter after it.
function pastedLabel(label, random, pick) {
  const r = random();
  if (r < 0.05) return pick(MARKS) + label;
  if (r < 0.1) return `1${label}`;
  if (r < 0.16) {
    const at = 1 + Math.floor(random() * (label.length - 1));
    return label.slice(0, at) + pick(JOINERS) + label.slice(at);
  }
  if (r < 0.2) return `${label}x`;
  return label;
}

export function pastedAddresses(seed, count) {
  const random = generator(seed);
  const pick = (list) => list[Math.floor(random() * list.length)];
  const addresses = [];
  for (let i = 0; i < count; i++) {
    const name = pick(HOSTS)
      .split('.')
      .map((label) => pastedLabel(label, random, pick))
      .join('.');
    let host = '';
    for (const c of name) {
      const r = random();
      if (r < 0.1) host += pick(INVISIBLE) + c;
      else if (r < 0.18 && c !== '.') host += fullWidth(c);
      else if (r < 0.22 && c === '.') host += pick(['\u3002', '\uFF0E', '\uFF61']);
      else if (r < 0.34) host += c.toUpperCase();
      else if (r < 0.4 && c !== '.') host += percent(c);
      else if (r < 0.6) host += decomposed(c, random);
      else host += c;
    }
    const user = random() < 0.2 ? `${pick(['alice', 'a:b', 'x%40y'])}@` : '';
    const port = random() < 0.2 ? `:${pick(['', '443', '8080', '00080'])}` : '';
    const scheme = pick(['https://', 'http://', 'HTTPS://', 'https:\\\\']);
    addresses.push(`${scheme}${user}${host}${port}${pick(['/', '/login?next=/', '#top', ''])}`);
  }
  return addresses;
}
