'use strict';
// The package's errors: Errors with a code (LYROBE_NO_PLAYER, LYROBE_TIMEOUT, LYROBE_TEXT), and
// RangeErrors for numbers out of range, made before anything is sent.

const codes = Object.freeze({
  NO_PLAYER: 'LYROBE_NO_PLAYER',
  TIMEOUT: 'LYROBE_TIMEOUT',
  TEXT: 'LYROBE_TEXT',
});

function lyrobeError(code, message, extra) {
  const err = new Error(`lyrobe: ${message}`);
  err.code = code;
  if (extra) Object.assign(err, extra);
  return err;
}

// An integer argument within [min, max], or a RangeError naming it.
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

module.exports = { codes, lyrobeError, checkInteger, INT32_MIN, INT32_MAX, UINT32_MAX };
