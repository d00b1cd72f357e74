'use strict';
// lyrobeHost.dll, declared once: the functions that send nothing are called on the calling
// thread; the others each as one call on a worker of Node's thread pool (koffi's fn.async), so
// that the event loop runs meanwhile. The host library bounds every call itself (the time-out
// per answer, the player's lock, a window that went away): a worker comes back within the
// handle's time-out (+ about a second) of the player's last answer, whatever the player does.
// Handles are numbers (uintptr_t), as are the windows they are bound to.

const { native, table } = require('./native.js');
const { resultError } = require('./errors.js');
const exit = require('./exit.js');

const DETAIL_SIZE = table.host.detailSize;

// The library's functions by their names without "lyrobe_host_", each bound when first called,
// from its koffi prototype in the generated table (every function of lyrobe_host_table.h).
const fns = new Map();
function fn(name) {
  let bound = fns.get(name);
  if (!bound) {
    const prototype = Object.hasOwn(table.host.functions, name) ? table.host.functions[name] : undefined;
    if (!prototype) throw new Error(`lyrobe: the host library has no function lyrobe_host_${name}`);
    bound = native().host.func(prototype);
    fns.set(name, bound);
  }
  return bound;
}

// A UTF-8 text the library wrote into buffer, up to its NUL.
function utf8(buffer) {
  const end = buffer.indexOf(0);
  return buffer.toString('utf8', 0, end < 0 ? buffer.length : end);
}

// A handle the library wrote into an out-buffer of pointer size.
function handleIn(buffer) {
  return process.arch === 'x64' ? Number(buffer.readBigUInt64LE(0)) : buffer.readUInt32LE(0);
}

// The detail of the last failure on handle (0: of the process's last open or wait), or of the
// calling thread's (for the calls made on it).
function lastDetail(handle) {
  const buffer = Buffer.alloc(DETAIL_SIZE);
  fn('last_detail')(handle, buffer, DETAIL_SIZE);
  return utf8(buffer);
}
function threadDetail() {
  const buffer = Buffer.alloc(DETAIL_SIZE);
  fn('detail')(buffer, DETAIL_SIZE);
  return utf8(buffer);
}

// The error of a result code, with the library's detail (or its message for the code).
function failure(result, detail, extra) {
  return resultError(result, detail || fn('message')(result), extra);
}

// Calls name with args on a worker; resolves with its result code. While it runs, the process's
// end does not wait for it (lib/exit.js).
function callAsync(name, args) {
  return new Promise((resolve, reject) => {
    exit.started();
    try {
      fn(name).async(...args, (err, result) => {
        exit.finished(result);
        if (err) reject(err); else resolve(result);
      });
    } catch (err) {
      exit.finished();
      throw err;
    }
  });
}

// A JS string for a const char* of the library: UTF-8, NUL-terminated by koffi. A NUL inside
// would end it early, so it is refused here; the library judges the rest.
function textArg(value, what) {
  if (typeof value !== 'string') throw new TypeError(`lyrobe: ${what} must be a string, not ${typeof value}`);
  const nul = value.indexOf('\0');
  if (nul >= 0) {
    throw failure(2, `${what} holds the character U+0000 at index ${nul}, where the library's texts end; nothing was sent`);
  }
  return value;
}

module.exports = { fn, callAsync, lastDetail, threadDetail, failure, utf8, handleIn, textArg };
