'use strict';
// A process whose call is still blocked in a hung player's message ends at once, by
// process.exit() and by running out of work alike, with its exit code.
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { startStandin } = require('./helpers.js');

function host(mode) {
  return new Promise((resolve) => {
    const start = Date.now();
    const child = spawn(process.execPath, [path.join(__dirname, 'hung-host.js'), mode], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { out += d; });
    const killer = setTimeout(() => child.kill(), 20000);
    child.on('exit', (code) => { clearTimeout(killer); resolve({ code, out: out.trim(), ms: Date.now() - start }); });
  });
}

for (const [mode, code] of [['exit', 7], ['natural', 0]]) {
  test(`a host with a call blocked on a hung player ends at once (${mode})`, async () => {
    const standin = await startStandin(`exit-${mode}`, ['--hang-on', 'command:40045']);
    try {
      const r = await host(mode);
      assert.deepEqual({ code: r.code, out: r.out }, { code, out: 'LYROBE_TIMEOUT' });
      assert.ok(r.ms < 8000, `ended after ${r.ms} ms`);
      assert.deepEqual(await standin.since(0, 2), ['WM_USER 0 0 sent', 'WM_COMMAND 40045 0 sent']);
    } finally { await standin.stop(); }
  });
}
