'use strict';
// The errors: LyrobeError with the host library's code and detail (none found, a player that
// goes away, a hung player while the event loop keeps running, values and texts refused), and
// the RangeError and TypeError of a JS value the C interface cannot carry; nothing is sent
// where a call is refused.
const test = require('node:test');
const assert = require('node:assert/strict');
const lyrobe = require('lyrobe');
const { startStandin, delay, windowText, V } = require('./helpers.js');

const { LyrobeError } = lyrobe;

test('LyrobeError: an Error with a code and the name LyrobeError; codes are the host library\'s four', async () => {
  assert.deepEqual({ ...lyrobe.codes }, {
    NO_PLAYER: 'LYROBE_NO_PLAYER', BAD_ARGUMENT: 'LYROBE_BAD_ARGUMENT', OUT_OF_RANGE: 'LYROBE_OUT_OF_RANGE', TIMEOUT: 'LYROBE_TIMEOUT',
  });
  const err = await lyrobe.waitForPlayer({ timeoutMs: 0 }).catch((e) => e);
  assert.ok(err instanceof LyrobeError);
  assert.ok(err instanceof Error);
  assert.equal(err.name, 'LyrobeError');
  assert.equal(err.code, lyrobe.codes.NO_PLAYER);
  assert.match(err.message, /^lyrobe: ./);
  assert.equal(Object.prototype.toString.call(err), '[object Error]');
});

test('no player: findPlayer gives null, waitForPlayer rejects with LYROBE_NO_PLAYER after timeoutMs', async () => {
  assert.equal(await lyrobe.findPlayer(), null);
  const start = Date.now();
  await assert.rejects(lyrobe.waitForPlayer({ timeoutMs: 400 }), (err) => {
    assert.ok(err instanceof LyrobeError);
    assert.equal(err.code, 'LYROBE_NO_PLAYER');
    assert.match(err.message, /^lyrobe: .*400 ms/);
    return true;
  });
  const elapsed = Date.now() - start;
  assert.ok(elapsed >= 400 && elapsed < 3000, `waited ${elapsed} ms`);
});

test('waitForPlayer resolves as soon as a player answers; a signal stops it at once', async () => {
  const waiting = lyrobe.waitForPlayer({ timeoutMs: 15000, messageTimeoutMs: 1234 });
  await delay(300);
  const standin = await startStandin('wait');
  try {
    const player = await waiting;
    assert.equal(player.timeoutMs, 1234);
    assert.equal((await player.version()).number, 8201);
  } finally { await standin.stop(); }
  const ac = new AbortController();
  const reason = new Error('stopped');
  const stopped = lyrobe.waitForPlayer({ timeoutMs: 1000, signal: ac.signal });
  const start = Date.now();
  setTimeout(() => ac.abort(reason), 100);
  await assert.rejects(stopped, (err) => err === reason);
  assert.ok(Date.now() - start < 600);
  // The library's wait runs on to its end (1000 ms): let it end before a player comes.
  await delay(1000);
});

test('a player that goes away: LYROBE_NO_PLAYER, never a status built from a vanished window', async () => {
  const standin = await startStandin('gone', ['--exit-after', '2']);
  try {
    const player = await lyrobe.findPlayer();
    await assert.rejects(player.status(), { name: 'LyrobeError', code: 'LYROBE_NO_PLAYER' });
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

test('a hung player: LYROBE_TIMEOUT within timeoutMs + 1.5 s while timers keep running; later calls and a new discovery time out too', async () => {
  const standin = await startStandin('hung', ['--hang-on', 'command:40045']);
  try {
    const player = await lyrobe.findPlayer({ timeoutMs: 600 });
    let ticks = 0;
    const ticker = setInterval(() => { ticks++; }, 10);
    const start = Date.now();
    await assert.rejects(player.play(), (err) => {
      assert.ok(err instanceof LyrobeError);
      assert.equal(err.code, 'LYROBE_TIMEOUT');
      assert.equal(err.timeoutMs, 600);
      assert.equal(err.message, `lyrobe: the player's window ${windowText(player.window)} does not answer (no reply in 600 ms)`);
      return true;
    });
    const elapsed = Date.now() - start;
    clearInterval(ticker);
    assert.ok(elapsed >= 590 && elapsed < 2100, `rejected after ${elapsed} ms`);
    assert.ok(ticks >= 20, `the timer ticked ${ticks} times meanwhile`);
    const again = Date.now();
    await assert.rejects(player.status(), { code: 'LYROBE_TIMEOUT' });
    assert.ok(Date.now() - again < 2100);
    const find = Date.now();
    await assert.rejects(lyrobe.findPlayer({ timeoutMs: 300 }), { code: 'LYROBE_TIMEOUT' });
    assert.ok(Date.now() - find < 1800);
    assert.deepEqual(await standin.since(0, 2), [V, 'WM_COMMAND 40045 0 sent']);
  } finally { await standin.stop(); }
});

// Refused before anything is sent. The C interface's types are checked in JS (an integer of
// int32_t, a string without NUL); the ranges and the texts are the host library's rules.
test('refusals: LYROBE_BAD_ARGUMENT for values and texts, RangeError/TypeError for what C cannot carry; nothing sent', async () => {
  const standin = await startStandin('refused');
  try {
    const player = await lyrobe.findPlayer();
    const mark = standin.mark();
    const BAD = { name: 'LyrobeError', code: 'LYROBE_BAD_ARGUMENT' };
    const cases = [
      [() => player.setVolume(256), BAD], [() => player.setVolume(-1), BAD], [() => player.setPanning(256), BAD],
      [() => player.setPlaylistPosition(0), BAD], [() => player.setPlaylistPosition(-3), BAD],
      [() => player.seek(-1), BAD], [() => player.setEq(256, 0), BAD], [() => player.setEq(0, 256), BAD],
      [() => lyrobe.findPlayer({ timeoutMs: 0 }), BAD],
      [() => player.setCaption('Zoë ő'), BAD], [() => player.setCaption('a🎵'), BAD], [() => player.setCaption('a\0b'), BAD],
      // A list is checked whole before the first name is sent (no file of the second name: no short name).
      [() => player.add(['C:\\ok.mp3', 'C:\\bad✓.mp3']), BAD],
      [() => player.setVolume(1.5), RangeError], [() => player.setVolume('7'), RangeError],
      [() => player.seek(2 ** 31), RangeError], [() => lyrobe.waitForPlayer({ timeoutMs: -5 }), RangeError],
      [() => player.setCaption(5), TypeError], [() => player.add([]), TypeError], [() => player.add([7]), TypeError],
    ];
    for (const [call, want] of cases) await assert.rejects(call(), want, call.toString());
    // The message is the library's detail: what was refused, and why.
    await assert.rejects(player.setCaption('Zoë ő'), { message: 'lyrobe: the caption, "Zoë <U+0151>", has characters that the ANSI code page (1252) cannot hold, so the player could not receive it; nothing was sent' });
    await assert.rejects(player.setVolume(256), { message: 'lyrobe: the volume 256 is outside 0 to 255; nothing was sent' });
    await assert.rejects(player.setCaption('a\0b'), {
      message: 'lyrobe: the caption holds the character U+0000 at index 1, where the library\'s texts end; nothing was sent' });
    // A Player comes from the discovery only: a number is never taken for a handle.
    assert.throws(() => new lyrobe.Player(), TypeError);
    assert.throws(() => new lyrobe.Player(player.window), TypeError);
    assert.throws(() => lyrobe.timeText(2 ** 31), RangeError);
    assert.throws(() => lyrobe.timeText(0, 256), BAD);
    assert.deepEqual(await standin.since(mark), []);
  } finally { await standin.stop(); }
});
