'use strict';
// The Node face of the cross-face acts (tests/suites/faces.sh): one act of the suite's table,
// named by the argument, done through the npm package's Player (each method one call of the
// host library) against the stand-in the suite started. Prints "code N", the act's output lines
// and "elapsed MS", as the C face does (tests/hosts/face_c.c: the acts, the marks, the texts);
// exits with the code. The Player has no call of its own that reads only the list or only the
// caption, so those reads, and the marks (GetEQ 201 and 202), go through raw, the same
// lyrobeDLL.dll the host library drives: the same messages as the other faces' reads.
const lyrobe = require('lyrobe');

const act = process.argv[2] || '';
const NUMBERS = { LYROBE_NO_PLAYER: 1, LYROBE_BAD_ARGUMENT: 2, LYROBE_OUT_OF_RANGE: 3, LYROBE_TIMEOUT: 4 };
// The table's texts (faces.sh; the same characters in every face).
const NAME_UNHELD = 'Песня – Ёлка.mp3';
const NAME_SLOW = 'C:\\music\\a-slow-player-never-cuts-a-long-name.mp3';
const CAPTIONS = { caption_1252: 'Café – 5 €', caption_1251: 'Привет – мир', caption_unheld: 'Ёлка' };
const timeoutMs = act === 'hung' ? 1000 : act === 'slow_long_name' ? 300 : 2000;

function codeOf(error) {
  if (error instanceof lyrobe.LyrobeError && NUMBERS[error.code]) return NUMBERS[error.code];
  throw error;
}

function finish(lines, code) {
  process.stdout.write(lines.map((l) => `${l}\n`).join(''), () => process.exit(code));
}

async function main() {
  let player;
  try {
    player = await lyrobe.waitForPlayer({ timeoutMs: 10000, messageTimeoutMs: timeoutMs });
  } catch (error) {
    const code = codeOf(error);
    finish([`code ${code}`, 'no player to start from'], code);
    return;
  }
  if (act === 'pos_beyond' || act === 'pos_zero') {
    await player.clear();
    await player.add('a.mp3');
    await player.add('b.mp3');
  }
  lyrobe.raw.GetEQ(201);
  const lines = [];
  let code = 0;
  let after = true;
  const t0 = Date.now();
  try {
    switch (act) {
      case 'probe': break;
      case 'add_short': case 'add_unheld': case 'slow_long_name':
        await player.add(act === 'slow_long_name' ? NAME_SLOW : NAME_UNHELD);
        lyrobe.raw.GetPlayListPos();
        lines.push(`entries ${lyrobe.raw.GetListLength()}`);
        break;
      case 'pos_beyond': await player.setPlaylistPosition(5); break;
      case 'pos_zero': await player.setPlaylistPosition(0); break;
      case 'ends_mid_status': case 'hung':
        after = false;
        await player.status();
        after = true;
        break;
      case 'caption_1252': case 'caption_1251': case 'caption_unheld':
        await player.setCaption(CAPTIONS[act]);
        lines.push(`caption ${lyrobe.raw.GetAmpCaption()}`);
        break;
      default:
        finish(['code 2', `unknown act ${act}`], 2);
        return;
    }
  } catch (error) {
    code = codeOf(error);
    lines.length = 0;
  }
  const elapsed = Date.now() - t0;
  if (after) lyrobe.raw.GetEQ(202);
  // A call may still be blocked on a hung player: the process ends at once all the same.
  finish([`code ${code}`, ...lines, `elapsed ${elapsed}`], code);
}

main();
