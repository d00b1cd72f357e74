'use strict';
// lyrobe: remote-control a running media player from Node.js or Electron (main process)
// through lyrobeDLL.dll. See README.md.

const { Player, findPlayer, waitForPlayer } = require('./player.js');
const { raw } = require('./raw.js');
const { codes, checkInteger, INT32_MIN, INT32_MAX } = require('./errors.js');
const text = require('./text.js');

/** The library's IntToTimeStr text of ms in format 0..3 (4..255 give ''). */
function timeText(ms, format = 0) {
  checkInteger(ms, INT32_MIN, INT32_MAX, 'the time');
  checkInteger(format, 0, 255, 'the time format');
  return raw.IntToTimeStr(ms, format);
}

/** The ANSI code page the library's texts are in. */
function codePage() { return text.codePage(); }

module.exports = { findPlayer, waitForPlayer, Player, timeText, raw, codes, codePage, version: require('../package.json').version };
