'use strict';
// The native side, loaded on first use: lyrobeDLL.dll of the process's bitness (bin/x86 or
// bin/x64 in this package), every export declared from the generated table, and the few
// platform functions the package needs around it (window checks, the answer probe, the ANSI
// code page conversions, ending the process).

const path = require('node:path');
const table = require('./exports.generated.js');

const DLL_FOLDERS = { ia32: 'x86', x64: 'x64' };

let loaded = null;

// The DLL's path. Inside an Electron app packed into app.asar, native files must be unpacked
// (asarUnpack): the loader reads them from app.asar.unpacked.
function dllPath() {
  const folder = DLL_FOLDERS[process.arch];
  if (process.platform !== 'win32' || !folder) {
    const err = new Error(`lyrobe: lyrobeDLL.dll is a Windows DLL for x86 and x64; this is ${process.platform} ${process.arch}`);
    err.code = 'LYROBE_UNSUPPORTED';
    throw err;
  }
  const file = path.join(__dirname, '..', 'bin', folder, table.dllName);
  return file.replace(/([\\/])app\.asar([\\/])/, '$1app.asar.unpacked$2');
}

function native() {
  if (loaded) return loaded;
  const file = dllPath();
  const koffi = require('koffi');
  const lib = koffi.load(file);
  const exports = {};
  for (const row of table.exports) exports[row.name] = lib.func(row.koffi);
  const user32 = koffi.load('user32.dll');
  const kernel32 = koffi.load('kernel32.dll');
  const system = {
    FindWindowA: user32.func('void *__stdcall FindWindowA(const char *, const char *)'),
    IsWindow: user32.func('int32_t __stdcall IsWindow(void *)'),
    SendMessageTimeoutA: user32.func(
      'intptr_t __stdcall SendMessageTimeoutA(void *, uint32_t, uintptr_t, intptr_t, uint32_t, uint32_t, void *)'),
    SendMessageA: user32.func('intptr_t __stdcall SendMessageA(void *, uint32_t, uintptr_t, intptr_t)'),
    GetACP: kernel32.func('uint32_t __stdcall GetACP(void)'),
    WideCharToMultiByte: kernel32.func(
      'int32_t __stdcall WideCharToMultiByte(uint32_t, uint32_t, const uint16_t *, int32_t, uint8_t *, int32_t, const char *, int32_t *)'),
    MultiByteToWideChar: kernel32.func(
      'int32_t __stdcall MultiByteToWideChar(uint32_t, uint32_t, const uint8_t *, int32_t, uint16_t *, int32_t)'),
    GetCurrentProcess: kernel32.func('void *__stdcall GetCurrentProcess(void)'),
    TerminateProcess: kernel32.func('int32_t __stdcall TerminateProcess(void *, uint32_t)'),
  };
  loaded = { file, koffi, exports, system, table };
  return loaded;
}

module.exports = { native, table };
