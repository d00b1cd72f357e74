'use strict';
// The package as npm installed it from the packed tarball: its version is the project's, koffi
// is its one dependency, lyrobeDLL.dll and lyrobeHost.dll are inside for both images and the
// process's bitness picks its pair, and the CommonJS, ES module and TypeScript entry points
// give the same API.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const koffi = require('koffi');
const lyrobe = require('lyrobe');

const pkgDir = path.dirname(require.resolve('lyrobe/package.json'));
const pkg = require('lyrobe/package.json');
const API = ['findPlayer', 'waitForPlayer', 'Player', 'LyrobeError', 'timeText', 'raw', 'codes', 'codePage', 'version'];
const DLLS = ['lyrobeDLL.dll', 'lyrobeHost.dll'];

function machine(file) {
  const pe = fs.readFileSync(file);
  return pe.readUInt16LE(pe.readUInt32LE(60) + 4);
}

test('installed under node_modules/lyrobe with the project version, os win32, koffi its one dependency', () => {
  assert.equal(pkgDir, path.join(process.cwd(), 'node_modules', 'lyrobe'));
  assert.equal(pkg.name, 'lyrobe');
  assert.equal(pkg.version, process.env.LYROBE_VERSION);
  assert.equal(lyrobe.version, process.env.LYROBE_VERSION);
  assert.deepEqual(pkg.os, ['win32']);
  assert.deepEqual(Object.keys(pkg.dependencies), ['koffi']);
  assert.ok(fs.existsSync(path.join(pkgDir, 'README.md')));
  assert.ok(!fs.existsSync(path.join(pkgDir, 'test')));
});

test('both images inside, each lyrobeDLL.dll with its lyrobeHost.dll; the pair of process.arch is loaded', () => {
  const folders = fs.readdirSync(path.join(pkgDir, 'bin')).sort();
  const want = { x86: 0x14c, x64: 0x8664 };
  if (process.env.LYROBE_NODE_ARCH === 'x64') assert.deepEqual(folders, ['x64', 'x86']);
  for (const f of folders) {
    assert.deepEqual(fs.readdirSync(path.join(pkgDir, 'bin', f)).sort(), DLLS, f);
    for (const dll of DLLS) assert.equal(machine(path.join(pkgDir, 'bin', f, dll)), want[f], `${f}/${dll}`);
  }
  assert.equal(process.arch, { x86: 'ia32', x64: 'x64' }[process.env.LYROBE_NODE_ARCH]);
  lyrobe.timeText(0);
  lyrobe.raw.ShiftDown();
  const kernel32 = koffi.load('kernel32.dll');
  const GetModuleHandleA = kernel32.func('void *__stdcall GetModuleHandleA(const char *)');
  const GetModuleFileNameA = kernel32.func('uint32_t __stdcall GetModuleFileNameA(void *, _Out_ uint8_t *, uint32_t)');
  for (const dll of DLLS) {
    const name = Buffer.alloc(520);
    const n = GetModuleFileNameA(GetModuleHandleA(dll), name, 520);
    assert.equal(name.subarray(0, n).toString('latin1').toLowerCase(),
      path.join(pkgDir, 'bin', process.env.LYROBE_NODE_ARCH, dll).toLowerCase(), dll);
  }
});

test('the ES module entry point gives the same objects', async () => {
  const esm = await import('lyrobe');
  for (const name of API) assert.equal(esm[name], lyrobe[name], name);
  assert.equal(esm.default, lyrobe);
  assert.deepEqual(Object.keys(lyrobe).sort(), [...API].sort());
});

test('the TypeScript declarations declare every public name', () => {
  assert.equal(pkg.types, './lib/index.d.ts');
  const dts = fs.readFileSync(path.join(pkgDir, 'lib', 'index.d.ts'), 'utf8');
  for (const name of API) assert.match(dts, new RegExp(`export declare (const|function|class) ${name}\\b`), name);
  assert.equal(typeof lyrobe.LyrobeError, 'function');
  assert.ok(Object.getPrototypeOf(lyrobe.LyrobeError.prototype) === Error.prototype);
  for (const method of ['version', 'status', 'play', 'pause', 'stop', 'next', 'previous', 'seek', 'add', 'clear',
    'setVolume', 'setPanning', 'setPlaylistPosition', 'setCaption', 'setEq', 'close', 'follow']) {
    assert.match(dts, new RegExp(`^  ${method}\\(`, 'm'), method);
    assert.equal(typeof lyrobe.Player.prototype[method], 'function', method);
  }
});
