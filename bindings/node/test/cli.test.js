'use strict';
// The same act gives the same answer through the package as through lyrobe.exe (LYROBE_CLI),
// against one stand-in: both faces take the rule from the host library.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const koffi = require('koffi');
const lyrobe = require('lyrobe');
const { startStandin, transfer, transferred, cli, work, V } = require('./helpers.js');

const kernel32 = koffi.load('kernel32.dll');
const GetLongPathNameW = kernel32.func('uint32_t __stdcall GetLongPathNameW(const char16_t *, _Out_ uint16_t *, uint32_t)');
function longName(name) {
  const out = new Uint16Array(1024);
  const n = GetLongPathNameW(name, out, out.length);
  return Buffer.from(out.buffer, 0, n * 2).toString('utf16le');
}

const withoutVersion = (lines) => lines.filter((l) => l !== V);

test('add of a name the ANSI code page (1252) cannot hold: its 8.3 name arrives, the same through lyrobe add', async () => {
  assert.equal(lyrobe.codePage(), 1252);
  const folder = path.join(work, `short-${process.pid}`);
  fs.mkdirSync(folder, { recursive: true });
  const name = 'Песня – Ёлка.mp3';
  fs.writeFileSync(path.join(folder, name), '');
  const standin = await startStandin('short');
  const cwd = process.cwd();
  try {
    const player = await lyrobe.findPlayer();
    let mark = standin.mark();
    process.chdir(folder);
    try { await player.add(name); } finally { process.chdir(cwd); }
    const node = await standin.since(mark, 2);
    const sent = transferred(node);
    assert.deepEqual(node, transfer(sent));
    assert.match(sent, /^[\x20-\x7e]+$/, 'an ASCII name');
    assert.match(path.win32.basename(sent), /^[A-Z0-9_~]{1,8}(\.[A-Z0-9_~]{1,3})?$/, `an 8.3 name: ${sent}`);
    assert.ok(sent.includes('~'));
    assert.equal(longName(sent).toLowerCase(), path.win32.join(folder, name).toLowerCase());
    assert.equal((await player.status()).listLength, 1);
    mark = standin.mark();
    const r = await cli(['add', name], folder);
    assert.equal(r.code, 0, r.stderr);
    assert.equal(transferred(await standin.since(mark, 2)), sent);
    // A name that neither form can carry (no such file: no short name): refused, nothing sent.
    mark = standin.mark();
    process.chdir(folder);
    try {
      await assert.rejects(player.add('Нет такого.mp3'), { name: 'LyrobeError', code: 'LYROBE_BAD_ARGUMENT' });
    } finally { process.chdir(cwd); }
    assert.equal((await cli(['add', 'Нет такого.mp3'], folder)).code, 2);
    assert.deepEqual(withoutVersion(await standin.since(mark)), []);
  } finally { await standin.stop(); }
});

test('setPlaylistPosition(5) on a list of 2: LYROBE_OUT_OF_RANGE, nothing set; lyrobe pos 5 exits 3, the same messages', async () => {
  const standin = await startStandin('beyond');
  try {
    const player = await lyrobe.findPlayer();
    await player.add(['C:\\a.mp3', 'C:\\b.mp3']);
    let mark = standin.mark();
    await assert.rejects(player.setPlaylistPosition(5), (err) => {
      assert.ok(err instanceof lyrobe.LyrobeError);
      assert.equal(err.code, lyrobe.codes.OUT_OF_RANGE);
      assert.equal(err.message, 'lyrobe: there is no entry 5: the playlist has 2 entries; nothing was set');
      return true;
    });
    const node = await standin.since(mark, 1);
    assert.deepEqual(node, ['WM_USER 0 124 sent']);
    assert.equal((await player.status()).listPosition, 1);
    mark = standin.mark();
    const r = await cli(['pos', '5']);
    assert.equal(r.code, 3, r.stderr);
    assert.deepEqual(withoutVersion(await standin.since(mark, 2)), node);
  } finally { await standin.stop(); }
});
