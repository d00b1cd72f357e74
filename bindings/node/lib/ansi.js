'use strict';
// raw's texts: lyrobeDLL.dll takes and gives the ANSI code page's bytes. Whether a text can go
// is the host library's rule (lyrobe_host_check_text: the code page holds it exactly, no best
// fit); this file only converts, once that is settled.

const { native } = require('./native.js');
const host = require('./host.js');

const CP_ACP = 0;

function codePage() {
  return native().system.GetACP();
}

// The code page's bytes of text (no NUL), or the host library's LYROBE_BAD_ARGUMENT naming the
// first character the code page cannot hold; what names the argument.
function encode(text, what) {
  host.textArg(text, what);
  const result = host.fn('check_text')(text);
  if (result !== 0) throw host.failure(result, `${what}: ${host.threadDetail()}`);
  if (text === '') return Buffer.alloc(0);
  const { WideCharToMultiByte } = native().system;
  const wide = new Uint16Array(text.length);
  for (let i = 0; i < text.length; i++) wide[i] = text.charCodeAt(i);
  const size = WideCharToMultiByte(CP_ACP, 0, wide, wide.length, null, 0, null, null);
  const bytes = Buffer.alloc(size);
  WideCharToMultiByte(CP_ACP, 0, wide, wide.length, bytes, size, null, null);
  return bytes;
}

function decode(bytes) {
  if (bytes.length === 0) return '';
  const { MultiByteToWideChar } = native().system;
  const n = MultiByteToWideChar(CP_ACP, 0, bytes, bytes.length, null, 0);
  const wide = new Uint16Array(n);
  MultiByteToWideChar(CP_ACP, 0, bytes, bytes.length, wide, n);
  return Buffer.from(wide.buffer, wide.byteOffset, n * 2).toString('utf16le');
}

// A NUL-terminated ANSI text.
function ansiZ(text, what) {
  const bytes = encode(text, what);
  const out = Buffer.alloc(bytes.length + 1);
  bytes.copy(out);
  return out;
}

// The library's counted string: a 32-bit reference count (-1, a constant) and the 32-bit length
// before the first character, a NUL after the last. The view passed starts at the characters.
function countedString(text, what) {
  const bytes = encode(text, what);
  const storage = Buffer.alloc(8 + bytes.length + 1);
  storage.writeInt32LE(-1, 0);
  storage.writeInt32LE(bytes.length, 4);
  bytes.copy(storage, 8);
  return storage.subarray(8);
}

// The text in a buffer the library filled, up to its first NUL.
function bufferText(buffer) {
  const end = buffer.indexOf(0);
  return decode(end < 0 ? buffer : buffer.subarray(0, end));
}

module.exports = { codePage, ansiZ, countedString, bufferText };
