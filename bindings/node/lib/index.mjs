// The ES module entry point: the same objects as the CommonJS one.
import { createRequire } from 'node:module';

const lyrobe = createRequire(import.meta.url)('./index.js');

export const { findPlayer, waitForPlayer, Player, LyrobeError, timeText, raw, codes, codePage, version } = lyrobe;
export default lyrobe;
