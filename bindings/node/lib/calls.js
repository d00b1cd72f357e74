'use strict';
// The library, called off the main thread: each call runs on a koffi worker (fn.async), one at
// a time in the order asked. The library waits for the player without a limit of its own; the
// player has timeoutMs to answer each message, and one call may send many (add() sends a name
// one character per message). So while a call runs, a second worker asks the player's window
// the null message (WM_NULL, no message of the player's own) with SendMessageTimeout, again and
// again; each answer moves the call's deadline: it is cut timeoutMs after the later of its
// start and the player's last answer. A cut call is abandoned: its promise rejects with
// LYROBE_TIMEOUT while its worker stays blocked in the player's message. As long as a call to a
// window is abandoned, every further call to it first asks the window with SendMessageTimeout
// whether it answers at all, so that a hung player ties up one worker only. A process with a
// call still blocked ends at once: on 'exit' it terminates itself.
//
// Workers: koffi's calls share Node's (libuv's) thread pool, UV_THREADPOOL_SIZE threads (4 by
// default). At any time this takes the call's and the probe's (the probe never blocks for longer
// than timeoutMs), plus one for each hung player's abandoned call.

const { native } = require('./native.js');
const { codes, lyrobeError } = require('./errors.js');
const { prepare } = require('./raw.js');

const WM_NULL = 0x0;
const WM_USER = 0x400;
const SMTO_BLOCK = 0x1;
const SMTO_ABORTIFHUNG = 0x2;

let queue = Promise.resolve();
let blocked = 0;            // abandoned calls whose worker has not come back
const hungWindows = new Map(); // window key -> abandoned calls to it still blocked
let exitHooked = false;
let watchdog = null;

function windowKey(window) {
  return window === null || window === undefined ? 'none' : String(native().koffi.address(window));
}

function windowAlive(window) {
  return native().system.IsWindow(window) !== 0;
}

// On exit with a worker still blocked in a message (Wine's 64-bit node was seen to wait for it),
// the process ends itself at once, with its exit code.
function hookExit() {
  if (exitHooked) return;
  exitHooked = true;
  process.on('exit', (code) => {
    if (blocked === 0) return;
    const { GetCurrentProcess, TerminateProcess } = native().system;
    TerminateProcess(GetCurrentProcess(), typeof code === 'number' ? code : 0);
  });
}

// A worker blocked in a message keeps the process from ending by itself when its work is
// done. While one is blocked, a timer of our own looks every 200 ms: when it is the only thing
// left that keeps the process alive (and no call is asked for), the process exits as it would
// have without the blocked worker.
function watch() {
  if (watchdog || typeof process.getActiveResourcesInfo !== 'function') return;
  watchdog = setInterval(() => {
    if (blocked === 0) { clearInterval(watchdog); watchdog = null; return; }
    if (pending === 0 && onlyThisKeepsAlive()) process.exit();
  }, 200);
}

// The process's resources less this timer and the handles of stdout and stderr, which are
// listed but let a process end.
function onlyThisKeepsAlive() {
  const alive = process.getActiveResourcesInfo();
  const drop = (type) => { const i = alive.indexOf(type); if (i >= 0) alive.splice(i, 1); };
  drop('Timeout');
  for (const stream of [process.stdout, process.stderr]) {
    const handle = stream && stream._handle;
    const name = handle && handle.constructor && handle.constructor.name;
    if (name === 'Pipe' || name === 'TTY') drop(`${name}Wrap`);
  }
  return alive.length === 0;
}

let pending = 0; // calls asked for and not yet settled

// The probe. A call takes a while before its player is asked (quick calls need no null
// messages); between two questions there is a short pause. One question at a time: probing
// holds the window asked (and its key) and the time allowed for the call in progress, null
// when none runs.
const PROBE_AFTER_MS = 100;
const PROBE_PAUSE_MS = 20;
let probing = null;      // { window, timeoutMs, key } of the call in progress
let probeTimer = null;
let probeAsked = false;  // a question is on its way
let lastAnswer = { at: -Infinity, key: null }; // performance.now() of the last answer, and whose

function probeSoon(delayMs) {
  if (probeTimer || probeAsked || !probing) return;
  probeTimer = setTimeout(askProbe, delayMs);
}

function askProbe() {
  probeTimer = null;
  const call = probing;
  if (!call) return;
  probeAsked = true;
  const reply = Buffer.alloc(8);
  native().system.SendMessageTimeoutA.async(call.window, WM_NULL, 0, 0, SMTO_BLOCK, call.timeoutMs, reply, (err, ok) => {
    probeAsked = false;
    if (!err && ok) lastAnswer = { at: performance.now(), key: call.key };
    probeSoon(PROBE_PAUSE_MS);
  });
}

function startProbing(window, timeoutMs) {
  probing = { window, timeoutMs, key: windowKey(window) };
  probeSoon(Math.min(PROBE_AFTER_MS, Math.floor(timeoutMs / 2)));
}

function stopProbing() {
  probing = null;
  if (probeTimer) { clearTimeout(probeTimer); probeTimer = null; }
}

// Runs fn.async(...args), cut timeoutMs after the later of its start and the last answer of
// window to the probe (with options.probed; else timeoutMs after its start).
function runAsync(fn, args, timeoutMs, window, options = {}) {
  return new Promise((resolve, reject) => {
    let done = false;
    const key = window === undefined ? null : windowKey(window);
    const since = performance.now();
    const cut = () => {
      if (done) return;
      const answered = options.probed && lastAnswer.key === key ? lastAnswer.at : -Infinity;
      const from = Math.max(since, answered);
      const left = from + timeoutMs - performance.now();
      if (left > 0) { timer = setTimeout(cut, Math.ceil(left)); return; }
      done = true;
      if (options.probed) stopProbing();
      blocked++;
      if (key) hungWindows.set(key, (hungWindows.get(key) || 0) + 1);
      hookExit();
      watch();
      reject(lyrobeError(codes.TIMEOUT, `the player did not answer within ${timeoutMs} ms`, { timeoutMs }));
    };
    let timer = setTimeout(cut, timeoutMs);
    if (options.probed) startProbing(window, timeoutMs);
    fn.async(...args, (err, result) => {
      if (done) {
        blocked--;
        if (key) {
          const n = hungWindows.get(key) - 1;
          if (n > 0) hungWindows.set(key, n); else hungWindows.delete(key);
        }
        return;
      }
      done = true;
      clearTimeout(timer);
      if (options.probed) stopProbing();
      if (err) reject(err); else resolve(result);
    });
  });
}

// Does the window answer the harmless version question within timeoutMs?
async function answers(window, timeoutMs) {
  const reply = Buffer.alloc(8);
  const ok = await runAsync(native().system.SendMessageTimeoutA,
    [window, WM_USER, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, timeoutMs, reply], timeoutMs + 1000, window);
  return ok !== 0;
}

function enqueue(job) {
  pending++;
  const run = queue.then(job);
  queue = run.then(() => {}, () => {});
  return run.finally(() => { pending--; });
}

function noPlayer(message) {
  return lyrobeError(codes.NO_PLAYER, message || 'the player went away');
}

// Calls export name with args for the player at window (null: no window yet, the discovery),
// each message within timeoutMs. The arguments are checked before anything is queued. With
// options.vanishing, a window gone after the call is the expected outcome (close).
function callExport(window, timeoutMs, name, args, options = {}) {
  const p = prepare(name, args);
  return enqueue(async () => {
    if (window !== null) {
      if (!windowAlive(window)) throw noPlayer();
      if (hungWindows.has(windowKey(window)) && !(await answers(window, timeoutMs))) {
        if (!windowAlive(window)) throw noPlayer();
        throw lyrobeError(codes.TIMEOUT, `the player did not answer within ${timeoutMs} ms`, { timeoutMs });
      }
    }
    const result = window === null
      ? await runAsync(p.fn, p.args, timeoutMs)
      : await runAsync(p.fn, p.args, timeoutMs, window, { probed: true });
    if (window !== null && !options.vanishing && !windowAlive(window)) throw noPlayer();
    return p.finish(result);
  });
}

// The probe alone, queued like a call: for the wait.
function probe(window, timeoutMs) {
  return enqueue(() => answers(window, timeoutMs));
}

module.exports = { callExport, probe, windowAlive, noPlayer, state: () => ({ blocked, pending }) };
