'use strict';
// raw: the export table's 67 exports by name, as the generated declarations say, and calls of
// every kind against the stand-in.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const lyrobe = require('lyrobe');
const { startStandin } = require('./helpers.js');

const pkg = path.dirname(require.resolve('lyrobe/package.json'));
const table = require(path.join(pkg, 'lib', 'exports.generated.js'));

test('raw has the 67 exports of the table, in its order, and nothing else', () => {
  assert.equal(table.exportCount, 67);
  assert.equal(table.exports.length, 67);
  assert.deepEqual(Object.keys(lyrobe.raw), table.exports.map((r) => r.name));
  assert.deepEqual(table.exports.map((r) => r.ordinal), Array.from({ length: 67 }, (_, i) => i + 1));
  assert.ok(Object.isFrozen(lyrobe.raw));
});

test('the TypeScript declarations of raw name the same exports, in the same order', () => {
  const dts = fs.readFileSync(path.join(pkg, 'lib', 'index.d.ts'), 'utf8');
  const body = dts.slice(dts.indexOf('export interface RawExports {'));
  const names = [...body.slice(0, body.indexOf('\n}')).matchAll(/^ {2}(\w+)\(/gm)].map((m) => m[1]);
  assert.deepEqual(names, table.exports.map((r) => r.name));
});

test('pure exports: texts from buffers, numbers, flags', () => {
  assert.equal(lyrobe.raw.IntToTimeStr(83456, 1), '1:23.456');
  assert.equal(lyrobe.raw.IntToTimeStr(83456, 1, 3), '1:2');
  assert.equal(lyrobe.raw.ConvVersion(8201), '2.09');
  assert.equal(lyrobe.raw.ShiftToKeyType(5), 2);
  assert.equal(lyrobe.raw.ShiftToKeyType(4), 1);
  assert.equal(typeof lyrobe.raw.ShiftDown(), 'boolean');
});

test('bad arguments: RangeError or TypeError before the call', () => {
  assert.throws(() => lyrobe.raw.SetVolume(-1), RangeError);
  assert.throws(() => lyrobe.raw.JumpToTime(2 ** 31), RangeError);
  assert.throws(() => lyrobe.raw.IntToTimeStr(1.5, 0), RangeError);
  assert.throws(() => lyrobe.raw.Play(1), TypeError);
  assert.throws(() => lyrobe.raw.SetAmpCaption(5), TypeError);
});

test('calls of every kind against the stand-in, with their messages', async () => {
  const standin = await startStandin('raw', ['--title', 'raw player', '--pos', '120', '80']);
  try {
    const steps = [
      [() => lyrobe.raw.FindWinamp(), true, ['WM_USER 0 0 sent']],
      [() => lyrobe.raw.GetVersion(), 8201, ['WM_USER 0 0 sent']],
      [() => lyrobe.raw.GetVersionStr(), '2.09', ['WM_USER 0 0 sent']],
      [() => lyrobe.raw.GetAmpState(), 2, ['WM_USER 0 104 sent']],
      [() => lyrobe.raw.GetAmpPos(), [120, 80], []],
      [() => lyrobe.raw.GetAmpCaption(), 'raw player', []],
      [() => lyrobe.raw.SetAmpCaption('raw 2'), undefined, ['WM_SETTEXT 0 PTR sent "raw 2"']],
      [() => lyrobe.raw.AddFileToListNow('C:\\a'), undefined,
        ['WM_USER 67 100 sent', 'WM_USER 58 100 sent', 'WM_USER 92 100 sent', 'WM_USER 97 100 sent', 'WM_USER 0 100 sent']],
      [() => lyrobe.raw.GetListLength(), 1, ['WM_USER 0 124 sent']],
      [() => lyrobe.raw.SetSongPos(5000), true, ['WM_USER 5000 106 sent']],
      [() => lyrobe.raw.SetPanning(128), 0, ['WM_USER 1 123 sent']],
    ];
    for (const [call, want, journal] of steps) {
      const mark = standin.mark();
      assert.deepEqual(call(), want, call.toString());
      assert.deepEqual(await standin.since(mark, journal.length), journal, call.toString());
    }
    const player = await lyrobe.findPlayer();
    assert.equal(Number(require('koffi').address(lyrobe.raw.WinampWindow())), player.window);
  } finally { await standin.stop(); }
});
