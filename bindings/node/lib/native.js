'use strict';
// The native side, loaded on first use, of the process's bitness (bin/x86 or bin/x64 in this
// package): lyrobeHost.dll, the host library that every Player method calls (lib/host.js), and
// beside it lyrobeDLL.dll, whose 67 exports raw declares from the generated table (the host
// library loads that same file from its folder, so both reach one library). And the few
// platform calls the package makes itself: the ANSI code page and its conversions (for raw's
// texts), and ending the process (lib/exit.js).

const path = require('node:path');
const table = require('./exports.generated.js');

const DLL_FOLDERS = { ia32: 'x86', x64: 'x64' };
const HOST_DLL_NAME = 'lyrobeHost.dll';

let loaded = null;

// The DLLs' folder. Inside an Electron app packed into app.asar, native files must be unpacked
// (asarUnpack): the loader reads them from app.asar.unpacked.
function dllFolder() {
  const folder = DLL_FOLDERS[process.arch];
  if (process.platform !== 'win32' || !folder) {
    const err = new Error(`lyrobe: lyrobeDLL.dll is a Windows DLL for x86 and x64; this is ${process.platform} ${process.arch}`);
    err.code = 'LYROBE_UNSUPPORTED';
    throw err;
  }
  return path.join(__dirname, '..', 'bin', folder).replace(/([\\/])app\.asar([\\/])/, '$1app.asar.unpacked$2');
}

function native() {
  if (loaded) return loaded;
  const folder = dllFolder();
  const koffi = require('koffi');
  const file = path.join(folder, table.dllName);
  const lib = koffi.load(file);
  const exports = {};
  for (const row of table.exports) exports[row.name] = lib.func(row.koffi);
  const host = koffi.load(path.join(folder, HOST_DLL_NAME));
  const kernel32 = koffi.load('kernel32.dll');
  const system = {
    GetACP: kernel32.func('uint32_t __stdcall GetACP(void)'),
    WideCharToMultiByte: kernel32.func(
      'int32_t __stdcall WideCharToMultiByte(uint32_t, uint32_t, const uint16_t *, int32_t, uint8_t *, int32_t, const char *, int32_t *)'),
    MultiByteToWideChar: kernel32.func(
      'int32_t __stdcall MultiByteToWideChar(uint32_t, uint32_t, const uint8_t *, int32_t, uint16_t *, int32_t)'),
    GetCurrentProcess: kernel32.func('void *__stdcall GetCurrentProcess(void)'),
    TerminateProcess: kernel32.func('int32_t __stdcall TerminateProcess(void *, uint32_t)'),
  };
  loaded = { file, koffi, exports, host, system, table };
  return loaded;
}

module.exports = { native, table, HOST_DLL_NAME };
