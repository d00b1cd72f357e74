'use strict';
// Text both ways through the ANSI code page, exactly: a JS string becomes the code page's bytes
// only when every character is in it (no best-fit substitutes, checked by converting back);
// otherwise LYROBE_TEXT names the first character that is not, and nothing is sent.

const { native } = require('./native.js');
const { codes, lyrobeError } = require('./errors.js');

const CP_ACP = 0;
const CP_UTF8 = 65001;
const WC_NO_BEST_FIT_CHARS = 0x400;

function codePage() {
  return native().system.GetACP();
}

function decodeAnsi(bytes) {
  if (bytes.length === 0) return '';
  const { MultiByteToWideChar } = native().system;
  const n = MultiByteToWideChar(CP_ACP, 0, bytes, bytes.length, null, 0);
  const wide = new Uint16Array(n);
  MultiByteToWideChar(CP_ACP, 0, bytes, bytes.length, wide, n);
  return Buffer.from(wide.buffer, wide.byteOffset, n * 2).toString('utf16le');
}

// The bytes of text in the code page, or null when a character is not in it.
function tryEncode(text) {
  if (text === '') return Buffer.alloc(0);
  const { WideCharToMultiByte } = native().system;
  const wide = new Uint16Array(text.length);
  for (let i = 0; i < text.length; i++) wide[i] = text.charCodeAt(i);
  // UTF-8 as the code page refuses the flag and the default-character report: the check back
  // alone decides there.
  const utf8 = codePage() === CP_UTF8;
  const flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const used = utf8 ? null : new Int32Array(1);
  const size = WideCharToMultiByte(CP_ACP, flags, wide, wide.length, null, 0, null, used);
  if (size <= 0) return null;
  const bytes = Buffer.alloc(size);
  if (used) used[0] = 0;
  WideCharToMultiByte(CP_ACP, flags, wide, wide.length, bytes, size, null, used);
  if ((used && used[0]) || decodeAnsi(bytes) !== text) return null;
  return bytes;
}

function describe(ch) {
  return `U+${ch.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}`;
}

// The ANSI bytes of text (no NUL), or a LYROBE_TEXT error naming the first character the code
// page cannot hold; NUL is refused too, since every text of the library ends at the first one.
function encodeAnsi(text, what) {
  if (typeof text !== 'string') throw new TypeError(`lyrobe: ${what} must be a string, not ${typeof text}`);
  const nul = text.indexOf('\0');
  if (nul >= 0) {
    throw lyrobeError(codes.TEXT, `${what} holds the character U+0000 at index ${nul}: the library's texts end at it; nothing was sent`,
      { character: '\0', index: nul });
  }
  const bytes = tryEncode(text);
  if (bytes) return bytes;
  let index = 0;
  for (const ch of text) {
    if (!tryEncode(ch)) {
      const cp = codePage();
      throw lyrobeError(codes.TEXT,
        `the ANSI code page (${cp}) cannot hold the character '${ch}' (${describe(ch)}) at index ${index} of ${what}; nothing was sent`,
        { character: ch, index, codePage: cp });
    }
    index += ch.length;
  }
  // Each character alone fits but not the whole (cannot happen in a single-byte code page).
  throw lyrobeError(codes.TEXT, `the ANSI code page (${codePage()}) cannot hold ${what} exactly; nothing was sent`,
    { codePage: codePage() });
}

// A NUL-terminated ANSI text.
function ansiZ(text, what) {
  const bytes = encodeAnsi(text, what);
  const out = Buffer.alloc(bytes.length + 1);
  bytes.copy(out);
  return out;
}

// The library's counted string: a 32-bit reference count (-1, a constant) and the 32-bit length
// before the first character, a NUL after the last. The view passed starts at the characters.
function countedString(text, what) {
  const bytes = encodeAnsi(text, what);
  const storage = Buffer.alloc(8 + bytes.length + 1);
  storage.writeInt32LE(-1, 0);
  storage.writeInt32LE(bytes.length, 4);
  bytes.copy(storage, 8);
  return storage.subarray(8);
}

// The text in a buffer the library filled, up to its first NUL.
function bufferText(buffer) {
  const end = buffer.indexOf(0);
  return decodeAnsi(end < 0 ? buffer : buffer.subarray(0, end));
}

module.exports = { codePage, encodeAnsi, decodeAnsi, ansiZ, countedString, bufferText };
