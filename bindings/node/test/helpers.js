'use strict';
// What the package's tests share: the stand-in player (LYROBE_STANDIN) started with a journal
// of its own, and that journal read back as "message wParam lParam sent|posted" lines.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const koffi = require('koffi');

const user32 = koffi.load('user32.dll');
const FindWindowA = user32.func('void *__stdcall FindWindowA(const char *, const char *)');

const work = process.env.LYROBE_TEST_OUT || path.join(process.cwd(), 'out');
fs.mkdirSync(work, { recursive: true });

const delay = (ms) => new Promise((r) => setTimeout(r, ms));

function playerWindow() { return FindWindowA('Winamp v1.x', null); }

async function waitUntil(what, check, ms = 10000) {
  const end = Date.now() + ms;
  while (!check()) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await delay(20);
  }
}

let serial = 0;

// Starts the stand-in (with args) and waits for its window; the journal is empty then.
async function startStandin(name, args = []) {
  const journal = path.join(work, `${name}-${process.pid}-${++serial}.journal`);
  fs.rmSync(journal, { force: true });
  await waitUntil('no player window before the start', () => !playerWindow());
  const child = spawn(process.env.LYROBE_STANDIN, ['--journal', journal, ...args], { stdio: 'ignore' });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  await waitUntil('the stand-in window', () => playerWindow() && fs.existsSync(journal));
  const lines = () => fs.readFileSync(journal, 'latin1').split('\n').filter(Boolean)
    .map((l) => l.replace(/^\d+ /, '').replace(/^WM_SETTEXT 0 -?\d+ /, 'WM_SETTEXT 0 PTR '));
  return {
    child, journal, exited,
    mark: () => lines().length,
    // The lines after mark, once at least count are there (and a moment for any more).
    async since(mark, count = 0) {
      await waitUntil(`${count} journal lines`, () => lines().length - mark >= count, 5000).catch(() => {});
      await delay(60);
      return lines().slice(mark);
    },
    async stop() {
      if (child.exitCode === null) child.kill();
      await exited;
      await waitUntil('the window gone', () => !playerWindow());
    },
  };
}

const V = 'WM_USER 0 0 sent'; // the version question

// The messages of one status read, in its order (the exports without a message read the
// window itself).
const STATUS_MESSAGES = ['WM_USER 0 104 sent', 'WM_USER 0 105 sent', 'WM_USER 1 105 sent',
  'WM_USER 1 126 sent', 'WM_USER 0 126 sent', 'WM_USER 2 126 sent', 'WM_USER 0 125 sent',
  'WM_USER 0 124 sent', 'WM_USER 11 127 sent', 'WM_USER 12 127 sent'];

// The journal of a name sent to the playlist: a message per byte of the code page's text, then 0.
function transfer(name, encoding = 'latin1') {
  return [...Buffer.from(name, encoding)].map((b) => `WM_USER ${b} 100 sent`).concat('WM_USER 0 100 sent');
}

// The bytes a journal of transfer lines carries, as a latin1 string.
function transferred(lines) {
  const bytes = lines.filter((l) => / 100 sent$/.test(l)).map((l) => Number(l.split(' ')[1]));
  if (bytes[bytes.length - 1] === 0) bytes.pop();
  return Buffer.from(bytes).toString('latin1');
}

// Runs lyrobe.exe (LYROBE_CLI) with args in folder cwd: its exit status and outputs.
function cli(args, cwd = process.cwd()) {
  return new Promise((resolve) => {
    const child = spawn(process.env.LYROBE_CLI, args, { cwd, stdio: ['ignore', 'pipe', 'pipe'] });
    let stdout = '', stderr = '';
    child.stdout.on('data', (d) => { stdout += d; });
    child.stderr.on('data', (d) => { stderr += d; });
    child.on('exit', (code) => resolve({ code, stdout: stdout.replace(/\r/g, ''), stderr: stderr.replace(/\r/g, '') }));
  });
}

// A window as the host library's details name it.
const windowText = (window) => `0x${window.toString(16).toUpperCase().padStart(8, '0')}`;

module.exports = { windowText, startStandin, playerWindow, waitUntil, delay, work, V, STATUS_MESSAGES, transfer, transferred, cli };
