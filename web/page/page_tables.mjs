// The table of one code page as the build writes it (mirrowin-page-tables):
// which Unicode characters the code page holds and their bytes, and its case
// table; and text converted with it by mirrowin-cli's rule.

class VarintReader {
  constructor(bytes) {
    this.bytes = bytes;
    this.at = 0;
  }

  unsigned() {
    let value = 0;
    let scale = 1;
    for (;;) {
      if (this.at >= this.bytes.length) throw new Error('code page table ends early');
      const byte = this.bytes[this.at++];
      value += (byte & 0x7f) * scale;
      if (byte < 0x80) return value;
      scale *= 128;
    }
  }

  signed() {
    const zigzag = this.unsigned();
    return zigzag % 2 === 1 ? -(zigzag + 1) / 2 : zigzag / 2;
  }
}

// { encode: Map(code point -> bytes as one big-endian number), lowerCase:
// [[byte, upper]...], leadRanges: [[first, last]...], pairUppers:
// [[character, upper]...] }
export function parseCodePageTable(bytes) {
  const reader = new VarintReader(bytes);
  const encode = new Map();
  let code = 0;
  let point = 0;
  for (let n = reader.unsigned(); n > 0; n--) {
    code += reader.unsigned();
    point += reader.signed();
    encode.set(point, code);
  }
  const lowerCase = [];
  for (let n = reader.unsigned(); n > 0; n--) lowerCase.push([reader.unsigned(), reader.unsigned()]);
  const leadRanges = [];
  for (let n = reader.unsigned(); n > 0; n--) leadRanges.push([reader.unsigned(), reader.unsigned()]);
  const pairUppers = [];
  let character = 0;
  for (let n = reader.unsigned(); n > 0; n--) {
    character += reader.unsigned();
    pairUppers.push([character, character + reader.signed()]);
  }
  if (reader.at !== bytes.length) throw new Error('code page table has bytes left over');
  return { encode, lowerCase, leadRanges, pairUppers };
}

export async function inflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

export function base64Bytes(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// Text in the bytes of the code page, every character one the code page
// holds exactly: { bytes } or { error: 'invalid' | 'zero' | 'not-held' }, the
// first fault deciding as it does for mirrowin-cli (text that is not valid
// Unicode is refused as a whole before any character is looked at).
export function encodeText(text, table) {
  if (/\p{Surrogate}/u.test(text)) return { error: 'invalid' };
  const bytes = [];
  for (const character of text) {
    const point = character.codePointAt(0);
    if (point === 0) return { error: 'zero' };
    const code = table.encode.get(point);
    if (code === undefined) return { error: 'not-held' };
    if (code > 0xffff) bytes.push(code >>> 16);
    if (code > 0xff) bytes.push((code >>> 8) & 0xff);
    bytes.push(code & 0xff);
  }
  return { bytes: Uint8Array.from(bytes) };
}
