'use strict';
// A host for exit.test.js: finds the player, asks it to play (it hangs on that), reports the
// time-out, then ends with the host library's call left blocked: by process.exit(7) ("exit")
// or by running out of work ("natural").
const lyrobe = require('lyrobe');

(async () => {
  const player = await lyrobe.findPlayer({ timeoutMs: 400 });
  try {
    await player.play();
    console.log('answered');
  } catch (err) {
    console.log(err.code);
  }
  if (process.argv[2] === 'exit') process.exit(7);
})();
