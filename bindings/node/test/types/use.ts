// The package's declarations as a TypeScript host meets them, under --strict, with no
// @types/node (types: [], lib ES2022 alone): node_package.sh runs tsc on this file against the
// installed package. Each @ts-expect-error line must be an error: a declaration that grew too
// loose fails the check as surely as one that does not compile.
import { findPlayer, waitForPlayer, Player, LyrobeError, codes, raw, timeText, codePage, version } from 'lyrobe';
import type { Status, PlayerVersion, WindowHandle, LyrobeErrorCode, AbortSignalLike } from 'lyrobe';

export async function use(signal: AbortSignalLike): Promise<void> {
  const player: Player | null = await findPlayer({ timeoutMs: 2000 });
  if (!player) return;
  const waited: Player = await waitForPlayer({ timeoutMs: 10000, messageTimeoutMs: 5000, signal });
  const v: PlayerVersion = await waited.version();
  const n: number = v.number;
  const s: Status = await player.status();
  const state: 'playing' | 'paused' | 'stopped' | 'other' = s.state;
  const flags: boolean[] = [s.stereo, s.eqOn, s.eqAutoload, s.onTop];
  await player.play(); await player.pause(); await player.stop(); await player.next(); await player.previous();
  const took: boolean = await player.seek(90000);
  await player.add('a.mp3'); await player.add(['b.mp3', 'C:\\c.mp3']);
  await player.clear(); await player.setVolume(200); await player.setPanning(127);
  await player.setPlaylistPosition(1); await player.setEq(3, 40); await player.setCaption('x');
  for await (const changed of player.follow({ intervalMs: 100, signal })) { const c: string = changed.caption; }
  await player.close();
  const ms: number = player.timeoutMs;

  // One type for a window handle: a number, from the Player and from raw alike.
  const w: WindowHandle = player.window;
  const found: boolean = raw.FindWinamp();
  const rw: WindowHandle | null = raw.WinampWindow();
  const same: boolean = rw === w;
  // @ts-expect-error a window handle is a number, not a bigint
  const big: bigint = player.window;
  // @ts-expect-error raw.WinampWindow() may be null before a discovery
  const never: number = raw.WinampWindow();

  // The flag setters take what the getters give.
  raw.SetEQOn(raw.GetEQOn()); raw.SetEQAutoLoad(raw.GetEQAutoLoad()); raw.SetOnTop(!raw.GetOnTop());
  // @ts-expect-error a flag is not a string
  raw.SetOnTop('yes');
  const pos: [number, number] = raw.GetAmpPos();
  const t: string = raw.IntToTimeStr(83456, 1) + timeText(83456, 2);
  // @ts-expect-error raw knows the 67 exports and nothing else
  raw.NoSuchExport();

  // The error class and its codes.
  try {
    await player.setPlaylistPosition(5);
  } catch (err: unknown) {
    if (err instanceof LyrobeError) {
      const code: LyrobeErrorCode = err.code;
      const beyond: boolean = err.code === codes.OUT_OF_RANGE;
      const text: string = err.message;
      const limit: number | undefined = err.timeoutMs;
      // @ts-expect-error the codes are the four of the host library
      const old: boolean = err.code === 'LYROBE_TEXT';
    }
  }
  const all: string[] = [codes.NO_PLAYER, codes.BAD_ARGUMENT, codes.OUT_OF_RANGE, codes.TIMEOUT];
  const cp: number = codePage();
  const pkg: string = version;
  // @ts-expect-error a Player comes from findPlayer() or waitForPlayer()
  new Player();
}
