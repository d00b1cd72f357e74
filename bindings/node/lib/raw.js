'use strict';
// raw: the 67 exports by their export names, synchronous, each declared from the generated
// export table. JS arguments map onto the table's parameter types:
//   int32_t, uint32_t      a number, an integer in the type's range (else RangeError); the
//                          uint32_t of a setter whose getter gives a flag (SetEQOn for
//                          GetEQOn) takes that flag, a boolean (a number stays the raw slot)
//   char*                  no argument: a buffer of the largest text the library writes (256
//                          bytes); the export's result is then that buffer's text, a string.
//                          An int32_t right after it is the maximum length, optional (255)
//   const char*            a string, in the ANSI code page, NUL-terminated (a text the code
//                          page cannot hold exactly: the host library's LYROBE_BAD_ARGUMENT)
//   LyrobeCountedString    a string, passed as the library's counted string
//   int32_t*               no argument: the result is then the array of what was written
// Other results: flags are booleans, bytes and 32-bit results numbers, WinampWindow the window
// handle as a number (as Player's window; null when none), void undefined.

const { native, table } = require('./native.js');
const { checkInteger, INT32_MIN, INT32_MAX, UINT32_MAX } = require('./errors.js');
const text = require('./ansi.js');

const TEXT_BUFFER_SIZE = 256; // the library never writes more than 255 characters and the NUL
const DEFAULT_MAX = TEXT_BUFFER_SIZE - 1;

// The setters of a flag that a getter gives (Set<X> where Get<X> gives LyrobeFlag).
const FLAG_SETTERS = new Set(table.exports
  .filter((r) => r.result === 'LyrobeFlag' && r.name.startsWith('Get') && r.params.length === 0)
  .map((r) => `Set${r.name.slice(3)}`)
  .filter((name) => { const r = table.exports.find((e) => e.name === name); return r && r.params.length === 1 && r.params[0] === 'uint32_t'; }));

function flagOrSlot(value, what) {
  if (typeof value === 'boolean') return value ? 1 : 0;
  return checkInteger(value, 0, UINT32_MAX, what);
}

// Checks and converts the JS arguments of one export: the native arguments, and how to make
// the JS result of the native one. Throws before anything is called.
function prepare(name, args) {
  const row = table.exports.find((r) => r.name === name);
  if (!row) throw new TypeError(`lyrobe: no export ${name}`);
  const nativeArgs = [];
  let buffer = null;
  const outs = [];
  let next = 0;
  const take = () => args[next++];
  for (let i = 0; i < row.params.length; i++) {
    const type = row.params[i];
    const what = `${name}'s argument ${next + 1}`;
    switch (type) {
      case 'int32_t': {
        if (buffer && row.params[i - 1] === 'char*') {
          const max = args.length > next ? take() : DEFAULT_MAX;
          nativeArgs.push(checkInteger(max, INT32_MIN, INT32_MAX, `${name}'s maximum length`));
        } else {
          nativeArgs.push(checkInteger(take(), INT32_MIN, INT32_MAX, what));
        }
        break;
      }
      case 'uint32_t':
        nativeArgs.push(FLAG_SETTERS.has(name) ? flagOrSlot(take(), what) : checkInteger(take(), 0, UINT32_MAX, what));
        break;
      case 'char*': buffer = Buffer.alloc(TEXT_BUFFER_SIZE); nativeArgs.push(buffer); break;
      case 'const char*': nativeArgs.push(text.ansiZ(take(), what)); break;
      case 'LyrobeCountedString': nativeArgs.push(text.countedString(take(), what)); break;
      case 'int32_t*': { const cell = new Int32Array(1); outs.push(cell); nativeArgs.push(cell); break; }
      default: throw new TypeError(`lyrobe: ${name}: parameter type ${type} unknown`);
    }
  }
  if (args.length > next) throw new TypeError(`lyrobe: ${name} takes ${next} argument(s), not ${args.length}`);
  const finish = (result) => {
    if (buffer) return text.bufferText(buffer);
    if (outs.length) return outs.map((cell) => cell[0]);
    if (row.result === 'LyrobeWindow') return result ? Number(result) : null;
    return result;
  };
  return { fn: native().exports[name], args: nativeArgs, finish };
}

function call(name, args) {
  const p = prepare(name, args);
  return p.finish(p.fn(...p.args));
}

const raw = {};
for (const row of table.exports) {
  Object.defineProperty(raw, row.name, {
    enumerable: true,
    value: { [row.name]: (...args) => call(row.name, args) }[row.name],
  });
}
Object.freeze(raw);

module.exports = { raw, FLAG_SETTERS };
