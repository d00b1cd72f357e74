'use strict';
// findPlayer, waitForPlayer and the Player: each method one call of the host library
// (lib/host.js), which holds the rules: the time-out per answer, the handle bound to its
// window, no success from a vanished window, the names and texts in the ANSI code page or
// refused, the values in their ranges. The Player only maps JS values onto the C interface.

const { table } = require('./native.js');
const host = require('./host.js');
const { codes, checkInteger, INT32_MAX, UINT32_MAX } = require('./errors.js');

const defaults = table.host;
const OK = 0;
const NO_PLAYER = 1;
const REFUSED = 3;

const BUTTONS = { previous: 1, play: 2, pause: 3, stop: 4, next: 5 };

function optionsOf(options) {
  if (options === undefined || options === null) return {};
  if (typeof options !== 'object') throw new TypeError('lyrobe: options must be an object');
  return options;
}

function timeOption(options, name, fallback) {
  const value = options[name];
  return value === undefined ? fallback : checkInteger(value, 0, UINT32_MAX, `options.${name}`);
}

function sleep(ms, signal) {
  return new Promise((resolve) => {
    if (signal && signal.aborted) return resolve();
    const onAbort = () => { clearTimeout(timer); resolve(); };
    const timer = setTimeout(() => { if (signal) signal.removeEventListener('abort', onAbort); resolve(); }, ms);
    if (signal) signal.addEventListener('abort', onAbort, { once: true });
  });
}

// A handle is released when its Player is collected; a call in flight keeps its Player.
const MADE_HERE = Symbol('lyrobe Player');
const handles = new FinalizationRegistry((handle) => host.fn('free')(handle));

// The status as the library wrote it (the header's layout, from the generated table), the
// states by the library's names of them.
function statusOf(buffer) {
  const at = defaults.statusOffsets;
  const field = (name) => buffer.readInt32LE(at[name]);
  return {
    state: host.fn('state_name')(field('state')), positionMs: field('position_ms'), lengthMs: field('length_ms'),
    bitRateKbps: field('bit_rate_kbps'), sampleRateKhz: field('sample_rate_khz'), stereo: field('stereo') !== 0,
    listPosition: field('list_position'), listLength: field('list_length'),
    eqOn: field('eq_on') !== 0, eqAutoload: field('eq_autoload') !== 0,
    caption: host.utf8(buffer.subarray(at.caption, at.caption + defaults.captionSize)),
    windowState: host.fn('window_state_name')(field('window_state')), x: field('x'), y: field('y'), onTop: field('on_top') !== 0,
  };
}

class Player {
  #handle;
  #queue = Promise.resolve();

  // Only findPlayer and waitForPlayer make a Player: a handle is the library's memory, and a
  // number from elsewhere would be read as one.
  constructor(token, handle) {
    if (token !== MADE_HERE) throw new TypeError('lyrobe: a Player comes from findPlayer() or waitForPlayer()');
    this.#handle = handle;
    handles.register(this, handle);
  }

  /** The time, in milliseconds, the player has to answer each message. */
  get timeoutMs() { return host.fn('timeout')(this.#handle); }

  /** The player's main window handle, a number (the same as raw.WinampWindow()). */
  get window() { return host.fn('window')(this.#handle); }

  // One call of the library, after the Player's calls before it: resolves with its result
  // code when it is accepted (OK, or one of accept), else rejects with the library's detail.
  #call(name, args, accept = []) {
    const run = this.#queue.then(async () => {
      const result = await host.callAsync(name, [this.#handle, ...args]);
      if (result === OK || accept.includes(result)) return result;
      const extra = result === 4 ? { timeoutMs: this.timeoutMs } : undefined;
      throw host.failure(result, host.lastDetail(this.#handle), extra);
    });
    this.#queue = run.then(() => {}, () => {});
    return run;
  }

  async version() {
    const number = Buffer.alloc(4);
    const name = Buffer.alloc(defaults.nameSize);
    await this.#call('version', [number, name, name.length]);
    return { number: number.readInt32LE(0), name: host.utf8(name) };
  }

  // The status and the buffer the library wrote it in (for follow's comparison).
  async #read() {
    const buffer = Buffer.alloc(defaults.statusSize);
    await this.#call('status', [buffer]);
    return buffer;
  }

  async status() { return statusOf(await this.#read()); }

  async play() { await this.#call('button', [BUTTONS.play, 0]); }
  async pause() { await this.#call('button', [BUTTONS.pause, 0]); }
  async stop() { await this.#call('button', [BUTTONS.stop, 0]); }
  async next() { await this.#call('button', [BUTTONS.next, 0]); }
  async previous() { await this.#call('button', [BUTTONS.previous, 0]); }

  /** Jumps to ms in the current song; true when the player took it, false when it refused. */
  async seek(ms) {
    const target = Buffer.alloc(4);
    return (await this.#call('seek', [checkInteger(ms, -2147483648, INT32_MAX, 'the time'), 0, target], [REFUSED])) === OK;
  }

  /** Adds one file (or each of an array) to the playlist, waiting until the player has it. */
  async add(nameOrNames) {
    const names = Array.isArray(nameOrNames) ? nameOrNames : [nameOrNames];
    if (names.length === 0) throw new TypeError('lyrobe: add() takes a file name or an array of them');
    names.forEach((name, i) => host.textArg(name, names.length > 1 ? `file name ${i + 1}` : 'the file name'));
    // Every name is checked (as the add will give it) before the first is sent.
    for (const name of names) {
      const result = host.fn('check_name')(name, null, 0);
      if (result !== OK) throw host.failure(result, host.threadDetail());
    }
    for (const name of names) await this.#call('add', [name]);
  }

  async clear() { await this.#call('clear', []); }
  async setVolume(volume) { await this.#call('set_volume', [int32(volume, 'the volume')]); }
  async setPanning(panning) { await this.#call('set_panning', [int32(panning, 'the panning')]); }
  async setPlaylistPosition(position) { await this.#call('set_position', [int32(position, 'the playlist position')]); }
  async setCaption(text) { await this.#call('set_caption', [host.textArg(text, 'the caption')]); }
  async setEq(band, value) {
    await this.#call('set_eq', [int32(band, 'the equaliser band'), int32(value, 'the equaliser value')]);
  }

  /** Asks the player to close; the window going away is the expected outcome. */
  async close() { await this.#call('close', []); }

  /**
   * The status now, then each time it changes as lyrobe follow reports a change (the library's
   * rule: position and length in whole seconds, bit rate, sample rate and stereo ignored),
   * every intervalMs, until signal aborts or the player goes away.
   */
  async *follow(options) {
    options = optionsOf(options);
    const intervalMs = checkInteger(options.intervalMs === undefined ? defaults.defaultIntervalMs : options.intervalMs,
      1, INT32_MAX, 'options.intervalMs');
    const signal = options.signal;
    let last = null;
    while (!(signal && signal.aborted)) {
      let buffer;
      try {
        buffer = await this.#read();
      } catch (err) {
        if (err.code === codes.NO_PLAYER) return;
        throw err;
      }
      if (!last || host.fn('differs')(last, buffer)) {
        last = buffer;
        if (signal && signal.aborted) return;
        yield statusOf(buffer);
      }
      await sleep(intervalMs, signal);
    }
  }
}

function int32(value, what) { return checkInteger(value, -2147483648, INT32_MAX, what); }

// lyrobe_host_open and lyrobe_host_wait, one at a time (the detail of their failure is the
// process's last).
let opening = Promise.resolve();
function open(name, args) {
  const run = opening.then(async () => {
    const out = Buffer.alloc(8);
    const result = await host.callAsync(name, [...args, out]);
    return { result, handle: result === OK ? host.handleIn(out) : 0, detail: result === OK ? '' : host.lastDetail(0) };
  });
  opening = run.then(() => {}, () => {});
  return run;
}

/** The discovery: a Player for the player's window, or null when there is none. */
async function findPlayer(options) {
  options = optionsOf(options);
  const timeoutMs = timeOption(options, 'timeoutMs', defaults.defaultTimeoutMs);
  const { result, handle, detail } = await open('open', [timeoutMs]);
  if (result === NO_PLAYER) return null;
  if (result !== OK) throw host.failure(result, detail, result === 4 ? { timeoutMs } : undefined);
  return new Player(MADE_HERE, handle);
}

/**
 * A Player as soon as a window of the player's class answers (within timeoutMs overall), or
 * LYROBE_NO_PLAYER. messageTimeoutMs is the Player's time to answer each message afterwards;
 * signal stops the wait (the library's wait runs on to its end, and its Player is dropped).
 */
async function waitForPlayer(options) {
  options = optionsOf(options);
  const waitMs = timeOption(options, 'timeoutMs', defaults.defaultWaitMs);
  const timeoutMs = timeOption(options, 'messageTimeoutMs', defaults.defaultTimeoutMs);
  const signal = options.signal;
  if (signal && signal.aborted) throw signal.reason;
  const waiting = open('wait', [waitMs, timeoutMs]).then(({ result, handle, detail }) => {
    if (result !== OK) throw host.failure(result, detail);
    return handle;
  });
  if (!signal) return new Player(MADE_HERE, await waiting);
  let onAbort;
  const aborted = new Promise((_, reject) => {
    onAbort = () => reject(signal.reason);
    signal.addEventListener('abort', onAbort, { once: true });
  });
  try {
    return new Player(MADE_HERE, await Promise.race([waiting, aborted]));
  } catch (err) {
    if (signal.aborted) waiting.then((handle) => host.fn('free')(handle), () => {});
    throw err;
  } finally {
    signal.removeEventListener('abort', onAbort);
  }
}

module.exports = { Player, findPlayer, waitForPlayer };
