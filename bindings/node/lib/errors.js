'use strict';
// The package's errors. A refusal or failure of the host library is a LyrobeError whose code
// names the library's result code and whose message is the library's detail line; a JS value
// that the C interface cannot carry at all (not an integer of the C type, not a string, a text
// with a NUL) is a RangeError or TypeError, thrown before anything is called.

const codes = Object.freeze({
  NO_PLAYER: 'LYROBE_NO_PLAYER',       // 1: none, it went away, or the handle's window is no longer the library's
  BAD_ARGUMENT: 'LYROBE_BAD_ARGUMENT', // 2: a value out of its range, a text the ANSI code page cannot hold
  OUT_OF_RANGE: 'LYROBE_OUT_OF_RANGE', // 3: a playlist position beyond the list (or a request the player refused)
  TIMEOUT: 'LYROBE_TIMEOUT',           // 4: no answer within the time-out, or the player's lock held longer
});

// The host library's result codes (lyrobe_host.h), by value.
const BY_RESULT = [null, codes.NO_PLAYER, codes.BAD_ARGUMENT, codes.OUT_OF_RANGE, codes.TIMEOUT];

class LyrobeError extends Error {
  constructor(code, message, extra) {
    super(`lyrobe: ${message}`);
    this.name = 'LyrobeError';
    this.code = code;
    if (extra) Object.assign(this, extra);
  }
}

// The error of host library result `result` (1..4) with its detail line.
function resultError(result, detail, extra) {
  const code = BY_RESULT[result];
  if (!code) return new LyrobeError(codes.NO_PLAYER, `unknown result code ${result}: ${detail}`, extra);
  return new LyrobeError(code, detail, extra);
}

// An integer argument within [min, max] (the C type's range), or a RangeError naming it.
function checkInteger(value, min, max, what) {
  if (typeof value !== 'number' || !Number.isInteger(value) || value < min || value > max) {
    const err = new RangeError(`lyrobe: ${what} must be an integer from ${min} to ${max}, not ${String(value)}`);
    err.code = 'ERR_OUT_OF_RANGE';
    throw err;
  }
  return value;
}

const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;
const UINT32_MAX = 4294967295;

module.exports = { codes, LyrobeError, resultError, checkInteger, INT32_MIN, INT32_MAX, UINT32_MAX };
