'use strict';
// A process ends at once, with its exit code, whatever its calls are doing. Node's own end
// waits for the workers of its thread pool: one still inside a call of the host library (a
// slow player's long add, a hung one's call not yet cut) would hold process.exit() for as long
// as the call takes, and a thread the library left blocked in a hung player's message is
// not Node's to wait for either. So when the process ends with a call in flight, or after a
// call timed out, it ends itself: the 'exit' listeners after this one run first, then
// TerminateProcess with the exit code. Only the main thread does so: a worker thread's
// process.exit() ends that thread alone.

const TIMEOUT = 4; // LYROBE_TIMEOUT

let inFlight = 0;
let timedOut = 0;
let hooked = false;

function onExit(code) {
  if (inFlight === 0 && timedOut === 0) return;
  const listeners = process.listeners('exit');
  for (const listener of listeners.slice(listeners.indexOf(onExit) + 1)) {
    try { listener.call(process, code); } catch { /* as Node would, the others still run */ }
  }
  const status = typeof process.exitCode === 'number' ? process.exitCode : code;
  const { native } = require('./native.js');
  const { GetCurrentProcess, TerminateProcess } = native().system;
  TerminateProcess(GetCurrentProcess(), (typeof status === 'number' ? status : 0) >>> 0);
}

function started() {
  inFlight++;
  if (hooked) return;
  hooked = true;
  if (require('node:worker_threads').isMainThread) process.on('exit', onExit);
}

function finished(result) {
  inFlight--;
  if (result === TIMEOUT) timedOut++;
}

module.exports = { started, finished, state: () => ({ inFlight, timedOut }) };
