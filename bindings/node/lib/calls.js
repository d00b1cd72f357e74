'use strict';
// The library, called off the main thread: each call runs on a koffi worker (fn.async), one at
// a time in the order asked, and has timeoutMs to finish. The library waits for the player
// without a limit of its own, so a call that outlives its time is abandoned: its promise
// rejects with LYROBE_TIMEOUT while the worker stays blocked in the player's message. As long
// as a call to a window is abandoned, every further call to it first asks the window with
// SendMessageTimeout whether it answers at all, so that a hung player ties up one worker only.
// A process with a call still blocked ends at once: on 'exit' it terminates itself.

const { native } = require('./native.js');
const { codes, lyrobeError } = require('./errors.js');
const { prepare } = require('./raw.js');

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

function runAsync(fn, args, timeoutMs, window) {
  return new Promise((resolve, reject) => {
    let done = false;
    const key = window === undefined ? null : windowKey(window);
    const timer = setTimeout(() => {
      if (done) return;
      done = true;
      blocked++;
      if (key) hungWindows.set(key, (hungWindows.get(key) || 0) + 1);
      hookExit();
      watch();
      reject(lyrobeError(codes.TIMEOUT, `the player did not answer within ${timeoutMs} ms`, { timeoutMs }));
    }, timeoutMs);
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
// each call within timeoutMs. The arguments are checked before anything is queued. With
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
    const result = await runAsync(p.fn, p.args, timeoutMs, window === null ? undefined : window);
    if (window !== null && !options.vanishing && !windowAlive(window)) throw noPlayer();
    return p.finish(result);
  });
}

// The probe alone, queued like a call: for the wait.
function probe(window, timeoutMs) {
  return enqueue(() => answers(window, timeoutMs));
}

module.exports = { callExport, probe, windowAlive, noPlayer, state: () => ({ blocked, pending }) };
