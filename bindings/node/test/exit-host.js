'use strict';
// A host for exit.test.js: finds the player (each message has timeoutMs 10000), starts an add of
// a long name without waiting for it, and 400 ms later, with the add still in flight, prints the
// time and calls process.exit(7).
const lyrobe = require('lyrobe');

(async () => {
  const player = await lyrobe.findPlayer({ timeoutMs: 10000 });
  player.add('C:\\music\\a long name for a slow player.mp3').then(() => console.log('added'), (err) => console.log(err.code));
  console.log('adding');
  setTimeout(() => { console.log(`exit at ${Date.now()}`); process.exit(7); }, 400);
})();
