'use strict';
// raw: the export table's 67 exports by name, as the generated declarations say, and calls of
// every kind against the stand-in; the discovery first, the window handle a number, the flag
// setters taking the getters' booleans, texts judged by the host library.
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

// The JS arguments of a row, as lib/raw.js maps its types: a char* buffer takes none and makes
// the int32_t after it optional; an int32_t* out takes none.
function arity(row) {
  let required = 0, optional = 0;
  row.params.forEach((type, i) => {
    if (type === 'char*' || type === 'int32_t*') return;
    if (type === 'int32_t' && row.params[i - 1] === 'char*') optional++; else required++;
  });
  return [required, optional];
}

test('the TypeScript declarations of raw (written by hand) follow the table: the same exports, order and arguments', () => {
  const dts = fs.readFileSync(path.join(pkg, 'lib', 'index.d.ts'), 'utf8');
  const body = dts.slice(dts.indexOf('export interface RawExports {'));
  const methods = [...body.slice(0, body.indexOf('\n}')).matchAll(/^ {2}(\w+)\(([^)]*)\)/gm)];
  assert.deepEqual(methods.map((m) => m[1]), table.exports.map((r) => r.name));
  for (const [i, m] of methods.entries()) {
    const params = m[2].trim() === '' ? [] : m[2].split(',');
    const declared = [params.filter((p) => !p.includes('?')).length, params.filter((p) => p.includes('?')).length];
    assert.deepEqual(declared, arity(table.exports[i]), m[1]);
  }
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

test('calls of every kind against the stand-in, with their messages; raw acts on the window the discovery found', async () => {
  const standin = await startStandin('raw', ['--title', 'raw player', '--pos', '120', '80']);
  try {
    // No discovery in this process yet: no window, and nothing reaches the player.
    assert.equal(lyrobe.raw.WinampWindow(), null);
    assert.equal(lyrobe.raw.AmpFound(), false);
    lyrobe.raw.GetAmpState();
    lyrobe.raw.Play();
    assert.deepEqual(await standin.since(0), []);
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
    // One type for a window handle: a number, the same from raw and from a Player.
    const window = lyrobe.raw.WinampWindow();
    assert.equal(typeof window, 'number');
    const player = await lyrobe.findPlayer();
    assert.equal(player.window, window);
  } finally { await standin.stop(); }
});

test('the flag setters take the booleans the getters give', async () => {
  const standin = await startStandin('flags');
  try {
    assert.equal(lyrobe.raw.FindWinamp(), true);
    for (const [get, set] of [['GetEQOn', 'SetEQOn'], ['GetEQAutoLoad', 'SetEQAutoLoad'], ['GetOnTop', 'SetOnTop']]) {
      const before = lyrobe.raw[get]();
      assert.equal(typeof before, 'boolean', get);
      lyrobe.raw[set](!before);
      assert.equal(lyrobe.raw[get](), !before, `${set}(${!before})`);
      lyrobe.raw[set](before);
      assert.equal(lyrobe.raw[get](), before, `${set}(${before})`);
      assert.throws(() => lyrobe.raw[set]('yes'), RangeError, set);
    }
    const mark = standin.mark();
    lyrobe.raw.SetEQOn(true);
    lyrobe.raw.SetEQOn(false);
    assert.deepEqual(await standin.since(mark, 4),
      ['WM_USER 11 127 sent', 'WM_USER 1 128 sent', 'WM_USER 11 127 sent', 'WM_USER 0 128 sent']);
  } finally { await standin.stop(); }
});

test('raw texts: the code page\'s bytes, or the host library\'s LYROBE_BAD_ARGUMENT before anything is sent', async () => {
  const standin = await startStandin('raw-text');
  try {
    assert.equal(lyrobe.raw.FindWinamp(), true);
    const mark = standin.mark();
    const BAD = { name: 'LyrobeError', code: 'LYROBE_BAD_ARGUMENT' };
    assert.throws(() => lyrobe.raw.SetAmpCaption('Zoë ő'), (err) => err instanceof lyrobe.LyrobeError && err.code === BAD.code && /ő|U\+0151/.test(err.message));
    assert.throws(() => lyrobe.raw.AddFileToList('C:\\✓.mp3'), BAD);
    assert.throws(() => lyrobe.raw.OpenWinampFile('a\0b'), BAD);
    assert.deepEqual(await standin.since(mark), []);
  } finally { await standin.stop(); }
});
