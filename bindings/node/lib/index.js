'use strict';
// lyrobe: remote-control a running media player from Node.js or Electron (main process)
// through lyrobeHost.dll (the Player) and lyrobeDLL.dll (raw). See README.md.

const { Player, findPlayer, waitForPlayer } = require('./player.js');
const { raw } = require('./raw.js');
const { codes, LyrobeError, checkInteger, INT32_MIN, INT32_MAX, UINT32_MAX } = require('./errors.js');
const { table } = require('./native.js');
const host = require('./host.js');
const ansi = require('./ansi.js');

/** The library's time text of ms in format 0..3 (4..255 give ''). */
function timeText(ms, format = 0) {
  checkInteger(ms, INT32_MIN, INT32_MAX, 'the time');
  checkInteger(format, 0, UINT32_MAX, 'the time format');
  const text = Buffer.alloc(table.host.textSize);
  const result = host.fn('time_text')(ms, format, text, text.length);
  if (result !== 0) throw host.failure(result, host.threadDetail());
  return host.utf8(text);
}

/** The ANSI code page the library's texts are in. */
function codePage() { return ansi.codePage(); }

module.exports = {
  findPlayer, waitForPlayer, Player, LyrobeError, timeText, raw, codes, codePage,
  version: require('../package.json').version,
};
