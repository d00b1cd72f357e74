'use strict';
// A process ends at once with its exit code, whatever its calls are doing: by running out of
// work with a call left blocked in a hung player (the host library's thread), and by
// process.exit() with a call still in flight, on a player that hangs and on a slow one.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { startStandin } = require('./helpers.js');

function host(script, args = []) {
  return new Promise((resolve) => {
    const start = Date.now();
    const child = spawn(process.execPath, [path.join(__dirname, script), ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { out += d; });
    const killer = setTimeout(() => child.kill(), 20000);
    child.on('exit', (code) => { clearTimeout(killer); resolve({ code, out: out.trim(), ms: Date.now() - start, at: Date.now() }); });
  });
}

for (const [mode, code] of [['exit', 7], ['natural', 0]]) {
  test(`a host with a call left blocked on a hung player ends at once (${mode})`, async () => {
    const standin = await startStandin(`exit-${mode}`, ['--hang-on', 'command:40045']);
    try {
      const r = await host('hung-host.js', [mode]);
      assert.deepEqual({ code: r.code, out: r.out }, { code, out: 'LYROBE_TIMEOUT' });
      assert.ok(r.ms < 8000, `ended after ${r.ms} ms`);
      assert.deepEqual(await standin.since(0, 2), ['WM_USER 0 0 sent', 'WM_COMMAND 40045 0 sent']);
    } finally { await standin.stop(); }
  });
}

// process.exit(7) 400 ms into an add() that the player holds up: hung on the name's first
// character, or answering each character 300 ms late (the name would take 13 s). The time-out
// per answer is 10 s, so the add is neither done nor cut when the process ends: within 2 s of
// its process.exit().
const IN_FLIGHT = [
  { what: 'hangs', args: ['--hang-on', '100'] },
  { what: 'is slow', args: ['--delay', '300'] },
];
for (const c of IN_FLIGHT) {
  test(`process.exit(7) with an add() in flight on a player that ${c.what} ends at once, with status 7`, async () => {
    const standin = await startStandin('exit-in-flight', c.args);
    try {
      const r = await host('exit-host.js');
      const m = /^adding\r?\nexit at (\d+)$/.exec(r.out);
      assert.ok(m, r.out);
      assert.equal(r.code, 7);
      const after = r.at - Number(m[1]);
      assert.ok(after < 2000, `ended ${after} ms after process.exit(7)`);
      const lines = await standin.since(0, 2);
      assert.equal(lines[0], 'WM_USER 0 0 sent');
      assert.equal(lines[1], 'WM_USER 67 100 sent');
    } finally { await standin.stop(); }
  });
}
