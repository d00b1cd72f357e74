'use strict';
// timeoutMs is the time the player has to answer each message, not a whole call (the host
// library's bound): a slow but healthy player is waited for however long a call takes, and one
// that stops answering is cut timeoutMs after its last answer.
const test = require('node:test');
const assert = require('node:assert/strict');
const koffi = require('koffi');
const lyrobe = require('lyrobe');
const { startStandin, transfer, V } = require('./helpers.js');

// A worker of the shared thread pool kept busy for ms: the add needs one worker only.
function occupyWorker(ms) {
  const Sleep = koffi.load('kernel32.dll').func('void __stdcall Sleep(uint32_t)');
  return new Promise((resolve) => Sleep.async(ms, () => resolve()));
}

test('a slow player (each message answered in 300 ms): add() of a long name outlasts timeoutMs and succeeds, with a worker tied up', async () => {
  const standin = await startStandin('slow', ['--delay', '300']);
  try {
    const player = await lyrobe.findPlayer({ timeoutMs: 2000 });
    const name = 'C:\\tracks\\slow12.mp3';
    assert.equal(name.length, 20);
    const busy = occupyWorker(9000);
    const start = Date.now();
    await player.add(name);
    const elapsed = Date.now() - start;
    assert.ok(elapsed > 6000, `add() took ${elapsed} ms`);
    assert.deepEqual(await standin.since(0, 22), [V, ...transfer(name)]);
    await busy;
  } finally { await standin.stop(); }
});

// A player that stops answering: cut timeoutMs (800) after its last answer, within 1.5 s more.
// During add() it hangs on the name's first character; during setEq(), one library call of two
// messages, it answers the first 600 ms late and hangs on the second.
const STOPS = [
  { what: 'add()', args: ['--hang-on', '100'], call: (p) => p.add('C:\\x.mp3'), lastAnswerMs: 0,
    journal: ['WM_USER 67 100 sent'] },
  { what: 'setEq()', args: ['--delay', '600', '--hang-on', '128'], call: (p) => p.setEq(3, 40), lastAnswerMs: 600,
    journal: ['WM_USER 3 127 sent', 'WM_USER 40 128 sent'] },
];
for (const c of STOPS) {
  test(`a player that stops answering during ${c.what}: LYROBE_TIMEOUT within timeoutMs + 1.5 s of its last answer`, async () => {
    const standin = await startStandin('stops', c.args);
    try {
      const player = await lyrobe.findPlayer({ timeoutMs: 800 });
      const start = Date.now();
      await assert.rejects(c.call(player), (err) => {
        assert.ok(err instanceof lyrobe.LyrobeError);
        assert.equal(err.code, 'LYROBE_TIMEOUT');
        assert.equal(err.timeoutMs, 800);
        assert.match(err.message, /^lyrobe: .*800 ms/);
        return true;
      });
      const elapsed = Date.now() - start;
      assert.ok(elapsed >= c.lastAnswerMs + 790 && elapsed < c.lastAnswerMs + 2300, `rejected after ${elapsed} ms`);
      assert.deepEqual(await standin.since(0, 1 + c.journal.length), [V, ...c.journal]);
    } finally { await standin.stop(); }
  });
}
