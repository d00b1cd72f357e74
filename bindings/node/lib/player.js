'use strict';
// findPlayer, waitForPlayer and the Player: the player's window, driven through the library
// off the main thread (lib/calls.js), each message answered within the Player's timeoutMs.

const path = require('node:path');
const { native, table } = require('./native.js');
const { callExport, probe, windowAlive, noPlayer } = require('./calls.js');
const { codes, lyrobeError, checkInteger, INT32_MAX } = require('./errors.js');
const { encodeAnsi } = require('./text.js');

const DEFAULT_TIMEOUT_MS = 5000;
const DEFAULT_WAIT_MS = 10000;
const DEFAULT_INTERVAL_MS = 500;
const WAIT_POLL_MS = 50;

const AMP_STATES = ['playing', 'paused', 'stopped'];
const WINDOW_STATES = ['normal', 'maximized', 'minimized'];

function timeoutOption(options, name, fallback) {
  if (options === undefined || options === null) return fallback;
  if (typeof options !== 'object') throw new TypeError('lyrobe: options must be an object');
  const value = options[name];
  return value === undefined ? fallback : checkInteger(value, 1, INT32_MAX, `options.${name}`);
}

// A relative file name is resolved against process.cwd(), as a user typed it; a full path, a
// UNC name and a URL (scheme://) go as they are.
function fullName(name) {
  if (typeof name !== 'string' || name === '') throw new TypeError('lyrobe: add() takes a file name or an array of them');
  if (/^[A-Za-z]:[\\/]/.test(name) || /^[\\/]{2}/.test(name) || /^[A-Za-z][A-Za-z0-9+.-]+:\/\//.test(name)) return name;
  return path.win32.resolve(process.cwd(), name);
}

function sleep(ms, signal) {
  return new Promise((resolve) => {
    if (signal && signal.aborted) return resolve();
    const onAbort = () => { clearTimeout(timer); resolve(); };
    const timer = setTimeout(() => { if (signal) signal.removeEventListener('abort', onAbort); resolve(); }, ms);
    if (signal) signal.addEventListener('abort', onAbort, { once: true });
  });
}

class Player {
  #window;
  #timeoutMs;

  constructor(window, timeoutMs) {
    this.#window = window;
    this.#timeoutMs = timeoutMs;
  }

  /** The time, in milliseconds, the player has to answer each message. */
  get timeoutMs() { return this.#timeoutMs; }

  /** The player's main window handle (a number). */
  get window() { return Number(native().koffi.address(this.#window)); }

  #call(name, ...args) { return callExport(this.#window, this.#timeoutMs, name, args); }

  async version() {
    const number = await this.#call('GetVersion');
    const name = await this.#call('ConvVersion', number >>> 0);
    return { number, name };
  }

  async status() {
    const state = await this.#call('GetAmpState');
    const positionMs = await this.#call('GetSongPos');
    const lengthMs = await this.#call('GetSongLength');
    const bitRateKbps = await this.#call('GetBitRate');
    const sampleRateKhz = await this.#call('GetSampleRate');
    const stereo = await this.#call('GetStereo');
    const listPosition = await this.#call('GetPlayListPos');
    const listLength = await this.#call('GetListLength');
    const eqOn = await this.#call('GetEQOn');
    const eqAutoload = await this.#call('GetEQAutoLoad');
    const caption = await this.#call('GetAmpCaption');
    const windowState = await this.#call('GetAmpWindowState');
    const [x, y] = await this.#call('GetAmpPos');
    const onTop = await this.#call('GetOnTop');
    return {
      state: AMP_STATES[state] || 'other', positionMs, lengthMs, bitRateKbps, sampleRateKhz, stereo,
      listPosition, listLength, eqOn, eqAutoload, caption,
      windowState: WINDOW_STATES[windowState] || 'other', x, y, onTop,
    };
  }

  async play() { await this.#call('Play'); }
  async pause() { await this.#call('Pause'); }
  async stop() { await this.#call('Stop'); }
  async next() { await this.#call('Next'); }
  async previous() { await this.#call('Previous'); }

  /** Jumps to ms in the current song; true when the player took it. */
  async seek(ms) { return this.#call('JumpToTime', checkInteger(ms, 0, INT32_MAX, 'the time')); }

  /** Adds one file (or each of an array) to the playlist, waiting until the player has it. */
  async add(nameOrNames) {
    const names = Array.isArray(nameOrNames) ? nameOrNames : [nameOrNames];
    if (names.length === 0) throw new TypeError('lyrobe: add() takes a file name or an array of them');
    // Every name is checked (and converted) before the first is sent.
    const full = names.map(fullName);
    for (const name of full) encodeAnsi(name, `the file name ${JSON.stringify(name)}`);
    for (const name of full) await this.#call('AddFileToListNow', name);
  }

  async clear() { await this.#call('DeleteList'); }
  async setVolume(volume) { await this.#call('SetVolume', checkInteger(volume, 0, 255, 'the volume')); }
  async setPanning(panning) { await this.#call('SetPanning', checkInteger(panning, 0, 255, 'the panning')); }
  async setPlaylistPosition(position) {
    await this.#call('SetPlayListPos', checkInteger(position, 1, INT32_MAX, 'the playlist position'));
  }
  async setCaption(text) { await this.#call('SetAmpCaption', text); }
  async setEq(band, value) {
    await this.#call('SetEQ', checkInteger(band, 0, 255, 'the equaliser band'), checkInteger(value, 0, 255, 'the equaliser value'));
  }

  /** Asks the player to close; the window going away is the expected outcome. */
  async close() { await callExport(this.#window, this.#timeoutMs, 'CloseWinAmp', [], { vanishing: true }); }

  /**
   * The status now, then each time it changes (position and length in whole seconds), every
   * intervalMs, until signal aborts or the player goes away.
   */
  async *follow(options = {}) {
    const intervalMs = timeoutOption(options, 'intervalMs', DEFAULT_INTERVAL_MS);
    const signal = options && options.signal;
    let last = null;
    while (!(signal && signal.aborted)) {
      let s;
      try {
        s = await this.status();
      } catch (err) {
        if (err.code === codes.NO_PLAYER) return;
        throw err;
      }
      const line = JSON.stringify({ ...s, positionMs: Math.floor(s.positionMs / 1000), lengthMs: Math.floor(s.lengthMs / 1000),
        bitRateKbps: 0, sampleRateKhz: 0, stereo: false });
      if (line !== last) {
        last = line;
        if (signal && signal.aborted) return;
        yield s;
      }
      await sleep(intervalMs, signal);
    }
  }
}

/** The discovery: a Player for the player's window, or null when there is none. */
async function findPlayer(options) {
  const timeoutMs = timeoutOption(options, 'timeoutMs', DEFAULT_TIMEOUT_MS);
  // The discovery is a call to the window it will find: a window that hung before is asked
  // with a time-out first, like any Player call to it.
  const candidate = native().system.FindWindowA(table.playerWindowClass, null);
  if (!candidate) return null;
  let found;
  try {
    found = await callExport(candidate, timeoutMs, 'FindWinamp', [], { vanishing: true });
  } catch (err) {
    if (err.code === codes.NO_PLAYER) return null;
    throw err;
  }
  if (!found) return null;
  const window = native().exports.WinampWindow();
  if (!window || !windowAlive(window)) return null;
  return new Player(window, timeoutMs);
}

/**
 * A Player as soon as a window of the player's class answers (within timeoutMs overall; each
 * question has at most a second), or LYROBE_NO_PLAYER. messageTimeoutMs is the Player's time
 * to answer each message afterwards; signal stops the wait.
 */
async function waitForPlayer(options) {
  const limit = timeoutOption(options, 'timeoutMs', DEFAULT_WAIT_MS);
  const messageTimeoutMs = timeoutOption(options, 'messageTimeoutMs', DEFAULT_TIMEOUT_MS);
  const signal = options && options.signal;
  const end = Date.now() + limit;
  const { FindWindowA } = native().system;
  for (;;) {
    if (signal && signal.aborted) throw signal.reason;
    const window = FindWindowA(table.playerWindowClass, null);
    const left = end - Date.now();
    if (window && (await probe(window, Math.max(1, Math.min(1000, left))))) {
      const player = await findPlayer({ timeoutMs: messageTimeoutMs });
      if (player) return player;
    }
    if (Date.now() >= end) {
      throw lyrobeError(codes.NO_PLAYER, window
        ? `the window of class "${table.playerWindowClass}" did not answer as a player within ${limit} ms`
        : `no player window appeared within ${limit} ms`);
    }
    await sleep(Math.min(WAIT_POLL_MS, Math.max(1, end - Date.now())), signal);
  }
}

module.exports = { Player, findPlayer, waitForPlayer, noPlayer, DEFAULT_TIMEOUT_MS };
