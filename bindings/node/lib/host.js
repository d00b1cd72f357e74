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

const PROTOTYPES = {
  message: 'const char *__stdcall lyrobe_host_message(int32_t)',
  detail: 'int32_t __stdcall lyrobe_host_detail(uint8_t *, uint32_t)',
  last_detail: 'int32_t __stdcall lyrobe_host_last_detail(uintptr_t, uint8_t *, uint32_t)',
  open: 'int32_t __stdcall lyrobe_host_open(uint32_t, uint8_t *)',
  wait: 'int32_t __stdcall lyrobe_host_wait(uint32_t, uint32_t, uint8_t *)',
  free: 'void __stdcall lyrobe_host_free(uintptr_t)',
  window: 'uintptr_t __stdcall lyrobe_host_window(uintptr_t)',
  timeout: 'uint32_t __stdcall lyrobe_host_timeout(uintptr_t)',
  status: 'int32_t __stdcall lyrobe_host_status(uintptr_t, uint8_t *)',
  state_name: 'const char *__stdcall lyrobe_host_state_name(int32_t)',
  window_state_name: 'const char *__stdcall lyrobe_host_window_state_name(int32_t)',
  version: 'int32_t __stdcall lyrobe_host_version(uintptr_t, uint8_t *, uint8_t *, uint32_t)',
  differs: 'int32_t __stdcall lyrobe_host_differs(const uint8_t *, const uint8_t *)',
  button: 'int32_t __stdcall lyrobe_host_button(uintptr_t, int32_t, int32_t)',
  seek: 'int32_t __stdcall lyrobe_host_seek(uintptr_t, int32_t, int32_t, uint8_t *)',
  check_name: 'int32_t __stdcall lyrobe_host_check_name(const char *, uint8_t *, uint32_t)',
  add: 'int32_t __stdcall lyrobe_host_add(uintptr_t, const char *)',
  clear: 'int32_t __stdcall lyrobe_host_clear(uintptr_t)',
  set_position: 'int32_t __stdcall lyrobe_host_set_position(uintptr_t, int32_t)',
  set_volume: 'int32_t __stdcall lyrobe_host_set_volume(uintptr_t, int32_t)',
  set_panning: 'int32_t __stdcall lyrobe_host_set_panning(uintptr_t, int32_t)',
  set_eq: 'int32_t __stdcall lyrobe_host_set_eq(uintptr_t, int32_t, int32_t)',
  set_caption: 'int32_t __stdcall lyrobe_host_set_caption(uintptr_t, const char *)',
  check_text: 'int32_t __stdcall lyrobe_host_check_text(const char *)',
  close: 'int32_t __stdcall lyrobe_host_close(uintptr_t)',
  time_text: 'int32_t __stdcall lyrobe_host_time_text(int32_t, uint32_t, uint8_t *, uint32_t)',
};

let fns = null;
function fn(name) {
  if (!fns) {
    const { host } = native();
    fns = {};
    for (const [key, prototype] of Object.entries(PROTOTYPES)) fns[key] = host.func(prototype);
  }
  return fns[name];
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
