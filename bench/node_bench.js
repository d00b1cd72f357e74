'use strict';
// The npm package's costs, run by Windows Node.js under Wine against the stand-in (make bench,
// scripts/run-bench-node.sh): raw.GetAmpState() against the same SendMessageA call declared
// through koffi, interleaved in one run; and an async status() (one call of the host library,
// lyrobe_host_status, on a worker) against its 14 raw calls made synchronously; and where the
// difference goes: lyrobe_host_status called synchronously, and an async koffi call that does
// nothing (the hand-over to a worker and back). Medians of rounds; prints the rows for
// bench/results.txt.
const koffi = require('koffi');
const lyrobe = require('lyrobe');

const WM_USER = 0x400;
const user32 = koffi.load('user32.dll');
const SendMessageA = user32.func('intptr_t __stdcall SendMessageA(void *, uint32_t, uintptr_t, intptr_t)');
const quick = process.argv.includes('--quick');
const ROUNDS = quick ? 5 : 31;
const CALLS = quick ? 50 : 300;
const STATUS_CALLS = quick ? 5 : 30;

// The package's lyrobeHost.dll, declared here too: the status without the worker, on a handle
// of its own.
const path = require('path');
const pkg = path.dirname(require.resolve('lyrobe/package.json'));
const hostDll = koffi.load(path.join(pkg, 'bin', process.arch === 'x64' ? 'x64' : 'x86', 'lyrobeHost.dll'));
const { statusSize } = require(path.join(pkg, 'lib', 'exports.generated.js')).host;
const hostOpen = hostDll.func('int32_t __stdcall lyrobe_host_open(uint32_t, uint8_t *)');
const hostStatus = hostDll.func('int32_t __stdcall lyrobe_host_status(uintptr_t, uint8_t *)');
const hostTimeout = hostDll.func('uint32_t __stdcall lyrobe_host_timeout(uintptr_t)');

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const now = () => process.hrtime.bigint();

function syncStatus(raw) {
  const r = [raw.GetAmpState(), raw.GetSongPos(), raw.GetSongLength(), raw.GetBitRate(), raw.GetSampleRate(),
    raw.GetStereo(), raw.GetPlayListPos(), raw.GetListLength(), raw.GetEQOn(), raw.GetEQAutoLoad(),
    raw.GetAmpCaption(), raw.GetAmpWindowState(), raw.GetAmpPos(), raw.GetOnTop()];
  return r;
}

(async () => {
  const player = await lyrobe.findPlayer();
  if (!player) throw new Error('no player');
  const window = lyrobe.raw.WinampWindow();
  // Blocks of each side in turn, the order swapped from round to round.
  const time = (n, f) => { const t = now(); for (let i = 0; i < n; i++) f(); return Number(now() - t) / n; };
  const timeAsync = async (n, f) => { const t = now(); for (let i = 0; i < n; i++) await f(); return Number(now() - t) / n; };
  const lib = [], plain = [];
  const libCall = () => lyrobe.raw.GetAmpState();
  const plainCall = () => SendMessageA(window, WM_USER, 0, 104);
  for (let round = 0; round < ROUNDS; round++) {
    if (round % 2) { plain.push(time(CALLS, plainCall)); lib.push(time(CALLS, libCall)); }
    else { lib.push(time(CALLS, libCall)); plain.push(time(CALLS, plainCall)); }
  }
  // The status three ways in turn, the order rotated from round to round: async status(),
  // its 14 raw calls made synchronously, and lyrobe_host_status called synchronously (on a
  // handle of its own); then the worker's hand-over alone, an async call that does nothing.
  const out = Buffer.alloc(8);
  if (hostOpen(5000, out) !== 0) throw new Error('lyrobe_host_open failed');
  const handle = process.arch === 'x64' ? Number(out.readBigUInt64LE(0)) : out.readUInt32LE(0);
  const statusBuffer = Buffer.alloc(statusSize);
  const a = [], s = [], h = [], e = [];
  const sides = [
    async () => a.push(await timeAsync(STATUS_CALLS, () => player.status())),
    async () => s.push(time(STATUS_CALLS, () => syncStatus(lyrobe.raw))),
    async () => h.push(time(STATUS_CALLS, () => hostStatus(handle, statusBuffer))),
  ];
  for (let round = 0; round < ROUNDS; round++) {
    for (let i = 0; i < sides.length; i++) await sides[(round + i) % sides.length]();
  }
  const empty = () => new Promise((resolve) => hostTimeout.async(handle, () => resolve()));
  for (let round = 0; round < ROUNDS; round++) e.push(await timeAsync(CALLS, empty));
  const row = (name, ns) => `${name.padEnd(48)} ${Math.round(ns).toString().padStart(10)} ns`;
  console.log(`# node ${process.version} ${process.arch}, koffi ${JSON.parse(require('fs').readFileSync(require('path').join(require('path').dirname(require.resolve('koffi')), 'package.json'))).version}: median of ${ROUNDS} blocks per side (${CALLS} calls, ${STATUS_CALLS} statuses each), against the stand-in in its own process`);
  console.log(row('raw.GetAmpState()', median(lib)));
  console.log(row('SendMessageA(WM_USER, 0, 104) through koffi', median(plain)));
  console.log(`${'ratio raw / koffi SendMessageA'.padEnd(48)} ${(median(lib) / median(plain)).toFixed(3)}`);
  console.log(row('await player.status() (one host library call)', median(a)));
  console.log(row('its 14 raw calls, synchronous', median(s)));
  console.log(`${'ratio async status() / synchronous raw'.padEnd(48)} ${(median(a) / median(s)).toFixed(3)}`);
  console.log(row('lyrobe_host_status, synchronous', median(h)));
  console.log(`${'ratio synchronous host status / synchronous raw'.padEnd(48)} ${(median(h) / median(s)).toFixed(3)}`);
  console.log(row('an async koffi call that does nothing', median(e)));
})().catch((err) => { console.error(err); process.exit(1); });
