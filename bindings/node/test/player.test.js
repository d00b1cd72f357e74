'use strict';
// Every Player method against the stand-in: what it returns and exactly the messages the
// player's journal shows for it (each method one call of the host library).
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const lyrobe = require('lyrobe');
const { startStandin, transfer, STATUS_MESSAGES, V } = require('./helpers.js');

let standin;
let player;
test.before(async () => {
  standin = await startStandin('player', ['--title', 'node player']);
  const mark = standin.mark();
  player = await lyrobe.findPlayer();
  assert.ok(player instanceof lyrobe.Player);
  assert.deepEqual(await standin.since(mark, 1), [V]);
});
test.after(async () => { await standin.stop(); });

// Each step: the call, what it resolves with, the journal it leaves.
async function step(call, result, journal) {
  const mark = standin.mark();
  assert.deepEqual(await call(), result);
  assert.deepEqual(await standin.since(mark, journal.length), journal);
}

test('findPlayer keeps its timeoutMs (default 5000); window is a number, the same for two Players of one window', async () => {
  assert.equal(player.timeoutMs, 5000);
  const mark = standin.mark();
  const other = await lyrobe.findPlayer({ timeoutMs: 750 });
  assert.equal(other.timeoutMs, 750);
  assert.equal(typeof player.window, 'number');
  assert.ok(player.window > 0);
  assert.equal(other.window, player.window);
  assert.deepEqual(await standin.since(mark, 1), [V]);
});

test('version: the number and its name', () =>
  step(() => player.version(), { number: 8201, name: '2.09' }, [V]));

test('status: every field, one call of its messages', () =>
  step(() => player.status(), {
    state: 'stopped', positionMs: 0, lengthMs: 215000, bitRateKbps: 128, sampleRateKhz: 44,
    stereo: true, listPosition: 1, listLength: 0, eqOn: false, eqAutoload: false,
    caption: 'node player', windowState: 'normal', x: 100, y: 100, onTop: false,
  }, STATUS_MESSAGES));

test('add: relative names against the current folder, full names and URLs as they are', async () => {
  const names = ['a.mp3', 'C:\\music\\b.mp3', 'http://radio.example/stream'];
  const full = [path.win32.resolve(process.cwd(), 'a.mp3'), names[1], names[2]];
  await step(() => player.add(names), undefined, full.flatMap(transfer));
  await step(() => player.add('C:\\music\\c.mp3'), undefined, transfer('C:\\music\\c.mp3'));
  assert.equal((await player.status()).listLength, 4);
});

test('the transport buttons', async () => {
  await step(() => player.play(), undefined, ['WM_COMMAND 40045 0 sent']);
  await step(() => player.pause(), undefined, ['WM_COMMAND 40046 0 sent']);
  await step(() => player.next(), undefined, ['WM_COMMAND 40048 0 sent']);
  await step(() => player.previous(), undefined, ['WM_COMMAND 40044 0 sent']);
  await step(() => player.stop(), undefined, ['WM_COMMAND 40047 0 sent']);
});

test('seek, volume, panning, playlist position, equaliser', async () => {
  await step(() => player.seek(90000), true, ['WM_USER 90000 106 sent']);
  await step(() => player.setVolume(180), undefined, ['WM_USER 180 122 sent']);
  await step(() => player.setPanning(0), undefined, ['WM_USER -127 123 sent']);
  await step(() => player.setPanning(255), undefined, ['WM_USER 128 123 sent']);
  // The list's length first: the position is checked against it.
  await step(() => player.setPlaylistPosition(3), undefined, ['WM_USER 0 124 sent', 'WM_USER 2 121 sent']);
  await step(() => player.setEq(3, 40), undefined, ['WM_USER 3 127 sent', 'WM_USER 40 128 sent']);
  assert.equal((await player.status()).listPosition, 3);
});

test('setCaption and status().caption', async () => {
  await step(() => player.setCaption('Lyrobe "node"'), undefined, ['WM_SETTEXT 0 PTR sent "Lyrobe \\"node\\""']);
  assert.equal((await player.status()).caption, 'Lyrobe "node"');
});

test('clear', () => step(() => player.clear(), undefined, ['WM_USER 0 101 sent']));

test('follow: the status first, then each change, until the signal aborts', async () => {
  const ac = new AbortController();
  const seen = [];
  const mark = standin.mark();
  for await (const s of player.follow({ intervalMs: 50, signal: ac.signal })) {
    seen.push(s.caption);
    if (seen.length === 1) await player.setCaption('followed');
    if (seen.length === 2) ac.abort();
  }
  assert.deepEqual(seen, ['Lyrobe "node"', 'followed']);
  // Between the two, only status questions and the caption: nothing else was sent.
  const lines = await standin.since(mark);
  assert.deepEqual([...new Set(lines)].sort(), [...new Set([...STATUS_MESSAGES, 'WM_SETTEXT 0 PTR sent "followed"'])].sort());
});

test('follow: a change of the position within the same second is none; of the second, one', async () => {
  const ac = new AbortController();
  const seen = [];
  await player.seek(1000);
  for await (const s of player.follow({ intervalMs: 50, signal: ac.signal })) {
    seen.push(s.positionMs);
    // 1500 is read a few times (no change), then 2000 is.
    if (seen.length === 1) { await player.seek(1500); setTimeout(() => player.seek(2000), 300); }
    if (seen.length === 2) ac.abort();
  }
  assert.deepEqual(seen, [1000, 2000]);
});

test('close: WM_CLOSE, then the window is gone and calls reject with LYROBE_NO_PLAYER, sending nothing', async () => {
  await step(() => player.close(), undefined, ['WM_CLOSE 0 0 sent']);
  assert.equal(await standin.exited, 0);
  const mark = standin.mark();
  await assert.rejects(player.play(), { name: 'LyrobeError', code: 'LYROBE_NO_PLAYER' });
  await assert.rejects(player.status(), { code: 'LYROBE_NO_PLAYER' });
  assert.deepEqual(await standin.since(mark), []);
});
