'use strict';
// Every Player method against the stand-in: what it returns and exactly the messages the
// player's journal shows for it.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const lyrobe = require('lyrobe');
const { startStandin } = require('./helpers.js');

const V = 'WM_USER 0 0 sent'; // the version question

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
const STATUS_MESSAGES = ['WM_USER 0 104 sent', 'WM_USER 0 105 sent', 'WM_USER 1 105 sent',
  'WM_USER 1 126 sent', 'WM_USER 0 126 sent', 'WM_USER 2 126 sent', 'WM_USER 0 125 sent',
  'WM_USER 0 124 sent', 'WM_USER 11 127 sent', 'WM_USER 12 127 sent'];

async function step(call, result, journal) {
  const mark = standin.mark();
  assert.deepEqual(await call(), result);
  assert.deepEqual(await standin.since(mark, journal.length), journal);
}

test('findPlayer keeps its timeoutMs; the default is 5000', async () => {
  assert.equal(player.timeoutMs, 5000);
  const mark = standin.mark();
  const other = await lyrobe.findPlayer({ timeoutMs: 750 });
  assert.equal(other.timeoutMs, 750);
  assert.equal(other.window, player.window);
  assert.deepEqual(await standin.since(mark, 1), [V]);
});

test('version: the number and its name', () =>
  step(() => player.version(), { number: 8201, name: '2.09' }, [V]));

test('status: every field, from its messages', () =>
  step(() => player.status(), {
    state: 'stopped', positionMs: 0, lengthMs: 215000, bitRateKbps: 128, sampleRateKhz: 44,
    stereo: true, listPosition: 1, listLength: 0, eqOn: false, eqAutoload: false,
    caption: 'node player', windowState: 'normal', x: 100, y: 100, onTop: false,
  }, STATUS_MESSAGES));

test('add: relative names against process.cwd(), full names and URLs as they are', async () => {
  const names = ['a.mp3', 'C:\\music\\b.mp3', 'http://radio.example/stream'];
  const full = [path.win32.resolve(process.cwd(), 'a.mp3'), names[1], names[2]];
  const transfer = (t) => [...Buffer.from(t, 'latin1')].map((b) => `WM_USER ${b} 100 sent`).concat('WM_USER 0 100 sent');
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
  await step(() => player.setPlaylistPosition(3), undefined, ['WM_USER 2 121 sent']);
  await step(() => player.setEq(3, 40), undefined, ['WM_USER 3 127 sent', 'WM_USER 40 128 sent']);
  const s = await player.status();
  assert.equal(s.listPosition, 3);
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

test('close: WM_CLOSE, then the window is gone and calls reject with LYROBE_NO_PLAYER', async () => {
  await step(() => player.close(), undefined, ['WM_CLOSE 0 0 sent']);
  assert.equal(await standin.exited, 0);
  const mark = standin.mark();
  await assert.rejects(player.play(), { code: 'LYROBE_NO_PLAYER' });
  await assert.rejects(player.status(), { code: 'LYROBE_NO_PLAYER' });
  assert.deepEqual(await standin.since(mark), []);
});
