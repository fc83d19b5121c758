// The data blocks the build puts into the page: base64 text.

export function base64Bytes(text) {
  // The browser's own decoder where it has one (much faster on the engine
  // and the double-byte tables), else by hand.
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}
