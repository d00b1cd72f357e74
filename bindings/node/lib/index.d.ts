// TypeScript declarations of the lyrobe package.

/** The codes of the package's errors (err.code). */
export declare const codes: {
  readonly NO_PLAYER: 'LYROBE_NO_PLAYER';
  readonly TIMEOUT: 'LYROBE_TIMEOUT';
  readonly TEXT: 'LYROBE_TEXT';
};

/** An error of the package: none found or gone, no answer in time, or text the code page cannot hold. */
export interface LyrobeError extends Error {
  code: 'LYROBE_NO_PLAYER' | 'LYROBE_TIMEOUT' | 'LYROBE_TEXT';
  /** LYROBE_TIMEOUT: the time that ran out (since the call's start or the player's last answer). */
  timeoutMs?: number;
  /** LYROBE_TEXT: the first character the code page cannot hold, its index and the code page. */
  character?: string;
  index?: number;
  codePage?: number;
}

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
  signal?: AbortSignal;
}

export interface FollowOptions {
  /** The time between two looks, in ms (default 500). */
  intervalMs?: number;
  /** Ends the iteration. */
  signal?: AbortSignal;
}

/** The running player. Every method calls the library off the main thread. */
export declare class Player {
  private constructor();
  /** The time, in ms, the player has to answer each message (see FindOptions.timeoutMs). */
  readonly timeoutMs: number;
  /** The player's main window handle. */
  readonly window: number;
  version(): Promise<PlayerVersion>;
  status(): Promise<Status>;
  play(): Promise<void>;
  pause(): Promise<void>;
  stop(): Promise<void>;
  next(): Promise<void>;
  previous(): Promise<void>;
  /** Jumps to ms (0..2^31-1) in the current song; true when the player took it. */
  seek(ms: number): Promise<boolean>;
  /** Adds files to the playlist (relative names against process.cwd()), waiting until the player has them. */
  add(nameOrNames: string | readonly string[]): Promise<void>;
  clear(): Promise<void>;
  /** 0..255 */
  setVolume(volume: number): Promise<void>;
  /** 0 (left) .. 127 (centre) .. 255 (right) */
  setPanning(panning: number): Promise<void>;
  /** From 1. */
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
/** The library's IntToTimeStr text: format 0 HH:MM:SS.mmm, 1 M:SS.mmm, 2 M:SS, 3 S.mmm. */
export declare function timeText(ms: number, format?: number): string;
/** The ANSI code page of the library's texts (e.g. 1252). */
export declare function codePage(): number;
/** The package's version (the project's version). */
export declare const version: string;

/** The 67 exports of lyrobeDLL.dll, synchronous, by their export names. */
export interface RawExports {
  DllAbout(): number;
  AmpFound(): boolean;
  /** The player's window handle, or null. */
  WinampWindow(): unknown;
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
  SetEQAutoLoad(on: number): void;
  GetEQAutoLoad(): boolean;
  SetEQOn(on: number): void;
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
  SetOnTop(on: number): void;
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
