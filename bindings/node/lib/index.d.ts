// TypeScript declarations of the lyrobe package.

/** The codes of the package's errors (err.code): the host library's result codes. */
export declare const codes: {
  readonly NO_PLAYER: 'LYROBE_NO_PLAYER';
  readonly BAD_ARGUMENT: 'LYROBE_BAD_ARGUMENT';
  readonly OUT_OF_RANGE: 'LYROBE_OUT_OF_RANGE';
  readonly TIMEOUT: 'LYROBE_TIMEOUT';
};

export type LyrobeErrorCode = 'LYROBE_NO_PLAYER' | 'LYROBE_BAD_ARGUMENT' | 'LYROBE_OUT_OF_RANGE' | 'LYROBE_TIMEOUT';

/**
 * A refusal or failure of the host library: none found or gone (LYROBE_NO_PLAYER), a value or
 * text refused (LYROBE_BAD_ARGUMENT), a playlist position beyond the list (LYROBE_OUT_OF_RANGE),
 * no answer in time (LYROBE_TIMEOUT). The message is the library's detail line.
 */
export declare class LyrobeError extends Error {
  private constructor();
  readonly name: 'LyrobeError';
  readonly code: LyrobeErrorCode;
  /** LYROBE_TIMEOUT: the time per answer that ran out. */
  readonly timeoutMs?: number;
}

/** What the package reads of an AbortSignal (Node's, or any with the same shape). */
export interface AbortSignalLike {
  readonly aborted: boolean;
  readonly reason?: unknown;
  addEventListener(type: 'abort', listener: () => void, options?: { once?: boolean }): void;
  removeEventListener(type: 'abort', listener: () => void): void;
}

/** A window handle: a number (window handles fit in 32 bits in both images). */
export type WindowHandle = number;

export type PlayState = 'playing' | 'paused' | 'stopped' | 'other';
export type WindowState = 'normal' | 'maximized' | 'minimized' | 'other';

/** The player's state, as lyrobe.exe status --json gives it (in camelCase). */
export interface Status {
  state: PlayState;
  positionMs: number;
  lengthMs: number;
  bitRateKbps: number;
  sampleRateKhz: number;
  stereo: boolean;
  /** From 1; with an empty playlist what the player answers. */
  listPosition: number;
  listLength: number;
  eqOn: boolean;
  eqAutoload: boolean;
  caption: string;
  windowState: WindowState;
  x: number;
  y: number;
  onTop: boolean;
}

export interface PlayerVersion {
  /** The player's version number, e.g. 8201 (0x2009). */
  number: number;
  /** Its name, e.g. "2.09". */
  name: string;
}

export interface FindOptions {
  /**
   * The time, in ms, the player has to answer each message (default 5000); the Player keeps it.
   * A call that sends many (add() sends a name one character per message) may take longer: it
   * is cut timeoutMs after the later of its start and the player's last answer.
   */
  timeoutMs?: number;
}

export interface WaitOptions {
  /** How long to wait for a player overall, in ms (default 10000). */
  timeoutMs?: number;
  /** The Player's timeoutMs afterwards: its time to answer each message (default 5000). */
  messageTimeoutMs?: number;
  /** Stops the wait (rejects with the signal's reason). */
  signal?: AbortSignalLike;
}

export interface FollowOptions {
  /** The time between two looks, in ms (default 500). */
  intervalMs?: number;
  /** Ends the iteration. */
  signal?: AbortSignalLike;
}

/** The running player. Every method is one call of the host library, off the main thread. */
export declare class Player {
  private constructor();
  /** The time, in ms, the player has to answer each message (see FindOptions.timeoutMs). */
  readonly timeoutMs: number;
  /** The window the Player is bound to (the same number as raw.WinampWindow() gives). */
  readonly window: WindowHandle;
  version(): Promise<PlayerVersion>;
  status(): Promise<Status>;
  play(): Promise<void>;
  pause(): Promise<void>;
  stop(): Promise<void>;
  next(): Promise<void>;
  previous(): Promise<void>;
  /** Jumps to ms (0..2^31-1; negative: LYROBE_BAD_ARGUMENT) in the current song; true when the player took it. */
  seek(ms: number): Promise<boolean>;
  /**
   * Adds files to the playlist (relative names against the current folder), waiting until the
   * player has them: each in the ANSI code page, else by its 8.3 short name, else LYROBE_BAD_ARGUMENT.
   */
  add(nameOrNames: string | readonly string[]): Promise<void>;
  clear(): Promise<void>;
  /** 0..255 (else LYROBE_BAD_ARGUMENT) */
  setVolume(volume: number): Promise<void>;
  /** 0 (left) .. 127 (centre) .. 255 (right) */
  setPanning(panning: number): Promise<void>;
  /** From 1 (0 and below LYROBE_BAD_ARGUMENT) to the list's length (beyond it LYROBE_OUT_OF_RANGE). */
  setPlaylistPosition(position: number): Promise<void>;
  setCaption(text: string): Promise<void>;
  /** band and value 0..255 (the player's bands; 11 and 12 are its two switches). */
  setEq(band: number, value: number): Promise<void>;
  /** Asks the player to close. */
  close(): Promise<void>;
  /** The status, then each time it changes, until options.signal aborts or the player goes away. */
  follow(options?: FollowOptions): AsyncIterableIterator<Status>;
}

/** The discovery: a Player, or null when no player runs (LYROBE_TIMEOUT when its window does not answer). */
export declare function findPlayer(options?: FindOptions): Promise<Player | null>;
/** A Player as soon as one answers; rejects with LYROBE_NO_PLAYER after timeoutMs. */
export declare function waitForPlayer(options?: WaitOptions): Promise<Player>;
/** The library's time text (IntToTimeStr): format 0 HH:MM:SS.mmm, 1 M:SS.mmm, 2 M:SS, 3 S.mmm, 4..255 ''. */
export declare function timeText(ms: number, format?: number): string;
/** The ANSI code page of the library's texts (e.g. 1252). */
export declare function codePage(): number;
/** The package's version (the project's version). */
export declare const version: string;

/**
 * The 67 exports of lyrobeDLL.dll, synchronous, by their export names, with no time-out. They
 * act on the library's player window, which the discovery sets: call FindWinamp() first.
 * Written by hand, in the export table's order; the package's tests check it against the
 * generated table (names, order, number of arguments).
 */
export interface RawExports {
  DllAbout(): number;
  AmpFound(): boolean;
  /** The player's window handle (as Player's window), or null before a discovery found one. */
  WinampWindow(): WindowHandle | null;
  AltDown(): boolean;
  CtrlDown(): boolean;
  ShiftDown(): boolean;
  ShiftToKeyType(modifiers: number): number;
  IntToTimeStr(ms: number, format: number, maxLength?: number): string;
  GetSampleRate(): number;
  GetBitRate(): number;
  GetStereo(): boolean;
  SetEQ(position: number, value: number): number;
  GetEQ(position: number): number;
  /** The flag, as GetEQAutoLoad() gives it (a number is passed as the raw 32-bit slot). */
  SetEQAutoLoad(on: boolean | number): void;
  GetEQAutoLoad(): boolean;
  /** The flag, as GetEQOn() gives it (a number is passed as the raw 32-bit slot). */
  SetEQOn(on: boolean | number): void;
  GetEQOn(): boolean;
  SetPanning(panning: number): number;
  SetVolume(volume: number): number;
  GetPlayListPos(): number;
  SetPlayListPos(position: number): number;
  GetListLength(): number;
  CloseWinAmp(): number;
  StartWinampAndWait(): boolean;
  StartWinamp(): boolean;
  OpenWinampFile(file: string): boolean;
  FindWinamp(): boolean;
  ConvVersion(version: number, maxLength?: number): string;
  GetVersionStr(maxLength?: number): string;
  GetVersion(): number;
  PressButton(button: number, keyType: number): number;
  Previous(): number;
  Next(): number;
  Stop(): number;
  Pause(): number;
  PlayLater(): number;
  Play(): number;
  SendKey(key: number): number;
  AboutBox(): number;
  ChangeAlwaysOnTop(): number;
  FFwd_Rew(direction: number): number;
  Volume(direction: number): number;
  PlayListWindow(): number;
  EQWindow(): number;
  PrefBox(): number;
  LoadFileBox(): number;
  ForcePrevSong(): number;
  WriteList(): number;
  GetIsWinamp(): boolean;
  GetAmpWindowState(): number;
  SetAmpWindowState(state: number): number;
  /** [x, y] */
  GetAmpPos(): [number, number];
  SetAmpPos(x: number, y: number): number;
  /** The argument after the buffer is never read by the library. */
  GetAmpCaption(unused?: number): string;
  SetAmpCaption(caption: string): void;
  GetOnTop(): boolean;
  /** The flag, as GetOnTop() gives it (a number is passed as the raw 32-bit slot). */
  SetOnTop(on: boolean | number): void;
  GetSongLength(): number;
  SetSongPos(ms: number): boolean;
  GetSongPos(): number;
  JumpToTime(ms: number): boolean;
  GetAmpState(): number;
  ChangeDirectory(directory: string): void;
  StartPlay(): number;
  DeleteList(): number;
  AddFileToListNow(file: string): void;
  AddFileToList(file: string): void;
}
export declare const raw: RawExports;
