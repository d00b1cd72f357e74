'use strict';
// Text both ways through the ANSI code page (1252 here): the exact bytes the player gets and
// the same string back.
const test = require('node:test');
const assert = require('node:assert/strict');
const lyrobe = require('lyrobe');
const { startStandin } = require('./helpers.js');

test('the code page is 1252', () => assert.equal(lyrobe.codePage(), 1252));

test("setCaption('Café – 5 €') sends its 1252 bytes and status().caption gives it back", async () => {
  const standin = await startStandin('caption');
  try {
    const player = await lyrobe.findPlayer();
    const mark = standin.mark();
    await player.setCaption('Café – 5 €');
    assert.deepEqual(await standin.since(mark, 1), ['WM_SETTEXT 0 PTR sent "Caf\\xE9 \\x96 5 \\x80"']);
    assert.equal((await player.status()).caption, 'Café – 5 €');
    assert.equal(lyrobe.raw.GetAmpCaption(), 'Café – 5 €');
    lyrobe.raw.SetAmpCaption('Ærø ‰');
    assert.equal((await player.status()).caption, 'Ærø ‰');
    // A file name goes byte by byte.
    const m2 = standin.mark();
    await player.add('C:\\ü€.mp3');
    const bytes = [...Buffer.from('C:\\\xfc\x80.mp3', 'latin1')];
    assert.deepEqual(await standin.since(m2, bytes.length + 1),
      bytes.map((b) => `WM_USER ${b} 100 sent`).concat('WM_USER 0 100 sent'));
  } finally { await standin.stop(); }
});

test('timeText: the library\'s time texts', () => {
  const cases = [[83456, 0, '00:01:23.456'], [83456, 1, '1:23.456'], [83456, 2, '1:23'], [83456, 3, '83.456'], [83456, 4, '']];
  for (const [ms, format, want] of cases) assert.equal(lyrobe.timeText(ms, format), want, `${ms} ${format}`);
  assert.equal(lyrobe.timeText(3723004), '01:02:03.004');
});
