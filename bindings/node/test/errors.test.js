'use strict';
// The three error codes and the RangeErrors: none found, a player that goes away, a hung
// player (the event loop keeps running), text the code page cannot hold, numbers out of range;
// nothing is sent where the call is refused.
const test = require('node:test');
const assert = require('node:assert/strict');
const lyrobe = require('lyrobe');
const { startStandin, delay } = require('./helpers.js');

const V = 'WM_USER 0 0 sent';

test('no player: findPlayer gives null, waitForPlayer rejects with LYROBE_NO_PLAYER after timeoutMs', async () => {
  assert.equal(await lyrobe.findPlayer(), null);
  const start = Date.now();
  await assert.rejects(lyrobe.waitForPlayer({ timeoutMs: 400 }),
    { code: 'LYROBE_NO_PLAYER', message: 'lyrobe: no player window appeared within 400 ms' });
  const elapsed = Date.now() - start;
  assert.ok(elapsed >= 400 && elapsed < 3000, `waited ${elapsed} ms`);
});

test('waitForPlayer resolves as soon as a player answers', async () => {
  const waiting = lyrobe.waitForPlayer({ timeoutMs: 15000, messageTimeoutMs: 1234 });
  await delay(300);
  const standin = await startStandin('wait');
  try {
    const player = await waiting;
    assert.equal(player.timeoutMs, 1234);
    assert.equal((await player.version()).number, 8201);
    // The question of the wait, the discovery, the version.
    assert.deepEqual(await standin.since(0, 3), [V, V, V]);
  } finally { await standin.stop(); }
});

test('a player that goes away: LYROBE_NO_PLAYER, never a status built from a vanished window', async () => {
  const standin = await startStandin('gone', ['--exit-after', '2']);
  try {
    const player = await lyrobe.findPlayer();
    await assert.rejects(player.status(), { code: 'LYROBE_NO_PLAYER' });
    assert.equal(await standin.exited, 3);
    assert.deepEqual(await standin.since(0, 2), [V, 'WM_USER 0 104 sent']);
  } finally { await standin.stop(); }
});

test('follow ends when the player goes away', async () => {
  const standin = await startStandin('follow-gone');
  const player = await lyrobe.findPlayer();
  const seen = [];
  for await (const s of player.follow({ intervalMs: 50 })) {
    seen.push(s.state);
    if (seen.length === 1) standin.child.kill();
  }
  assert.deepEqual(seen, ['stopped']);
  await standin.stop();
});

test('a hung player: LYROBE_TIMEOUT after timeoutMs while timers keep running; later calls time out too', async () => {
  const standin = await startStandin('hung', ['--hang-on', 'command:40045']);
  try {
    const player = await lyrobe.findPlayer({ timeoutMs: 600 });
    let ticks = 0;
    const ticker = setInterval(() => { ticks++; }, 10);
    const start = Date.now();
    await assert.rejects(player.play(), { code: 'LYROBE_TIMEOUT', message: 'lyrobe: the player did not answer within 600 ms' });
    const elapsed = Date.now() - start;
    clearInterval(ticker);
    assert.ok(elapsed >= 590 && elapsed < 2500, `rejected after ${elapsed} ms`);
    assert.ok(ticks >= 20, `the timer ticked ${ticks} times meanwhile`);
    const again = Date.now();
    await assert.rejects(player.status(), { code: 'LYROBE_TIMEOUT' });
    assert.ok(Date.now() - again < 2500);
    // A new discovery asks the hung window with a time-out first, and times out too.
    const find = Date.now();
    await assert.rejects(lyrobe.findPlayer({ timeoutMs: 300 }), { code: 'LYROBE_TIMEOUT' });
    assert.ok(Date.now() - find < 2500);
    assert.deepEqual(await standin.since(0, 2), [V, 'WM_COMMAND 40045 0 sent']);
  } finally { await standin.stop(); }
});

test('text the ANSI code page cannot hold: LYROBE_TEXT naming the character, nothing sent', async () => {
  const standin = await startStandin('text');
  try {
    const player = await lyrobe.findPlayer();
    const mark = standin.mark();
    await assert.rejects(player.setCaption('Zoë ő'), (err) => {
      assert.equal(err.code, 'LYROBE_TEXT');
      assert.equal(err.message, `lyrobe: the ANSI code page (${lyrobe.codePage()}) cannot hold the character 'ő' (U+0151) at index 4 of SetAmpCaption's argument 1; nothing was sent`);
      assert.equal(err.character, 'ő');
      return true;
    });
    await assert.rejects(player.setCaption('a🎵'), { code: 'LYROBE_TEXT', character: '🎵', index: 1 });
    await assert.rejects(player.setCaption('a\0b'), { code: 'LYROBE_TEXT', index: 1 });
    // A list is checked whole before the first name is sent.
    await assert.rejects(player.add(['C:\\ok.mp3', 'C:\\bad✓.mp3']), { code: 'LYROBE_TEXT', character: '✓' });
    assert.deepEqual(await standin.since(mark), []);
  } finally { await standin.stop(); }
});

test('numbers out of range: RangeError, nothing sent', async () => {
  const standin = await startStandin('range');
  try {
    const player = await lyrobe.findPlayer();
    const mark = standin.mark();
    const cases = [
      () => player.setVolume(256), () => player.setVolume(-1), () => player.setVolume(1.5),
      () => player.setVolume('7'), () => player.setPanning(256), () => player.setPlaylistPosition(0),
      () => player.seek(-1), () => player.seek(2 ** 31), () => player.setEq(256, 0), () => player.setEq(0, 256),
      () => lyrobe.findPlayer({ timeoutMs: 0 }), () => lyrobe.waitForPlayer({ timeoutMs: -5 }),
    ];
    for (const c of cases) await assert.rejects(c(), RangeError, c.toString());
    assert.throws(() => lyrobe.timeText(2 ** 31), RangeError);
    assert.throws(() => lyrobe.timeText(0, 256), RangeError);
    assert.deepEqual(await standin.since(mark), []);
  } finally { await standin.stop(); }
});
