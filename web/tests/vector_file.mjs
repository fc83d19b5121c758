// The frozen-vector file format (testing/vectors/password-vectors.tsv), as
// read by the page's tests: seven tab-separated fields a line; texts between
// double quotes with \xHH, \t, \r, \n, \\ and \" escapes (as QuoteBytes in
// testing/text writes them). Lines written by
// stress-agreement-cli --mixed may hold, in place of the quoted password,
// "refused:" and the field mirrowin-cli refused.
import { readFileSync } from 'node:fs';

const namedEscapes = { t: 0x09, r: 0x0d, n: 0x0a };

function unquote(field, line) {
  if (field.length < 2 || !field.startsWith('"') || !field.endsWith('"'))
    throw new Error(`line ${line}: a text must stand between double quotes`);
  const bytes = [];
  const body = field.slice(1, -1);
  for (let i = 0; i < body.length; i++) {
    if (body[i] !== '\\') {
      bytes.push(body.charCodeAt(i));
    } else if (body[i + 1] === '\\' || body[i + 1] === '"') {
      bytes.push(body.charCodeAt(++i));
    } else if (Object.hasOwn(namedEscapes, body[i + 1] ?? '')) {
      bytes.push(namedEscapes[body[++i]]);
    } else if (body[i + 1] === 'x' && /^[0-9A-Fa-f]{2}$/.test(body.slice(i + 2, i + 4))) {
      bytes.push(parseInt(body.slice(i + 2, i + 4), 16));
      i += 3;
    } else {
      throw new Error(`line ${line}: bad escape`);
    }
  }
  return Uint8Array.from(bytes);
}

// The lines of a vector file that are neither blank nor comments: [{ line,
// note (the comment line before it), fields (split at tabs) }]; fieldCount
// is the number of fields a line has, or a list of the numbers it may have.
function vectorLines(path, fieldCount) {
  // Latin-1 keeps every byte a character of its own for the unquoting.
  const lines = [];
  let note = '';
  readFileSync(path, 'latin1').split('\n').forEach((text, index) => {
    const line = index + 1;
    if (text === '') return;
    if (text.startsWith('#')) {
      note = text.slice(1).trim();
      return;
    }
    const fields = text.split('\t');
    if (![fieldCount].flat().includes(fields.length))
      throw new Error(`${path}, line ${line}: expected ${[fieldCount].flat().join(' or ')} fields`);
    lines.push({ line, note, fields });
  });
  return lines;
}

// [{ line, note, codePage, otherInfo, keyPhrase, login (bytes), maxChars,
// allowDigits, password (string) or refused (the field's name) }]; note is
// the comment line before it.
export function readVectorFile(path) {
  return vectorLines(path, 7).map(({ line, note, fields }) => {
    const answer = fields[6];
    return {
      line,
      note,
      codePage: Number(fields[0]),
      otherInfo: unquote(fields[1], line),
      keyPhrase: unquote(fields[2], line),
      login: unquote(fields[3], line),
      maxChars: Number(fields[4]),
      allowDigits: Number(fields[5]),
      ...(answer.startsWith('refused:')
        ? { refused: answer.slice('refused:'.length) }
        : { password: String.fromCharCode(...unquote(answer, line)) }),
    };
  });
}

const utf8 = new TextDecoder('utf-8', { fatal: true });

// The vector's texts as the user types them (the file's texts are UTF-8).
export function typedTexts(vector) {
  return {
    otherInfo: utf8.decode(vector.otherInfo),
    keyPhrase: utf8.decode(vector.keyPhrase),
    login: utf8.decode(vector.login),
  };
}

// The frozen site texts (testing/vectors/site-vectors.tsv, format in
// testing/README.md): [{ line, note, address, text or error (the reason's
// name) }]. The address is a string as a browser holds it: bytes that are no
// UTF-8 stand as U+FFFD, which the rule refuses in a host as it refuses them.
export function readSiteVectorFile(path) {
  return vectorLines(path, 2).map(({ line, note, fields: [address, answer] }) => ({
    line,
    note,
    address: new TextDecoder().decode(unquote(address, line)),
    ...(answer.startsWith('none:') ? { error: answer.slice('none:'.length) } : { text: utf8.decode(unquote(answer, line)) }),
  }));
}

const ascii = (field, line) => String.fromCharCode(...unquote(field, line));

// The answer field of the rule vector files: { password } or { refused: the
// reason's name }.
const ruleAnswer = (field, line) =>
  field.startsWith('refused:') ? { refused: field.slice('refused:'.length) } : { password: ascii(field, line) };

// The frozen site rules (testing/vectors/site-rule-vectors.tsv): [{ line,
// note, otherInfo, keyPhrase, login (ASCII strings), maxChars, allowDigits,
// capital (a boolean), symbol ('' for none), and password or refused (the
// reason's name) }].
export function readSiteRuleVectorFile(path) {
  return vectorLines(path, 8).map(({ line, note, fields }) => ({
    line,
    note,
    otherInfo: ascii(fields[0], line),
    keyPhrase: ascii(fields[1], line),
    login: ascii(fields[2], line),
    maxChars: Number(fields[3]),
    allowDigits: Number(fields[4]),
    capital: fields[5] === '1',
    symbol: ascii(fields[6], line),
    ...ruleAnswer(fields[7], line),
  }));
}

// The frozen choices (testing/vectors/choice-vectors.tsv): [{ line, note,
// rules (a string), otherInfo, keyPhrase, login, maxChars, allowDigits, and
// either setting: { maxChars, allowDigits, capital, symbol } with password,
// or refused (the reason's name) }].
export function readChoiceVectorFile(path) {
  return vectorLines(path, [7, 11]).map(({ line, note, fields }) => ({
    line,
    note,
    rules: utf8.decode(unquote(fields[0], line)),
    otherInfo: ascii(fields[1], line),
    keyPhrase: ascii(fields[2], line),
    login: ascii(fields[3], line),
    maxChars: Number(fields[4]),
    allowDigits: Number(fields[5]),
    ...(fields.length === 7
      ? ruleAnswer(fields[6], line)
      : {
          setting: {
            maxChars: Number(fields[6]),
            allowDigits: Number(fields[7]),
            capital: fields[8] === '1',
            symbol: ascii(fields[9], line),
          },
          password: ascii(fields[10], line),
        }),
  }));
}
