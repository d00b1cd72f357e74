{ lyrobe: Pascal declarations of the 67 exports of lyrobeDLL.dll, for Free Pascal and Delphi,
  32-bit (i386-win32, the 32-bit DLL) and 64-bit (x86_64-win64, the 64-bit DLL of the same
  name): a host writes the same code for both. Then the host library, lyrobeHost.dll (the
  lyrobe_host_* functions and their UTF-8 helpers, after the exports): for hosts that must not
  hang, every call bounded by a time-out; a program that calls none of them does not need it.

  Every export is stdcall and exported by its plain name (64-bit compilers use the platform's
  one x64 convention for it). Notes for callers:
  - The four text exports (AddFileToList, AddFileToListNow, ChangeDirectory, SetAmpCaption)
    take an AnsiString: it arrives as the pointer to its first character, with the length and
    reference count in the header before it, which is the counted string the library reads.
    The library changes neither the text nor its reference count; '' arrives as nil and counts
    as the empty text. The library reads a 32-bit length at -4, which is Delphi's AnsiString on
    both targets and Free Pascal's in 32 bits; Free Pascal's 64-bit AnsiString keeps an 8-byte
    length at -8, so there this unit passes a copy of the text in the 32-bit layout (see the
    implementation part). A text longer than High(LongInt) characters is not passed there.
  - Flag and byte results count only in their low 8 bits: they are declared Boolean and Byte,
    which the compiler reads from AL. Flag and byte arguments occupy a 32-bit slot each, as
    every stdcall argument does (in 64 bits a register or 8-byte slot of which the library
    reads the low 32 bits); only their low 8 bits count.
  - WinampWindow's window handle is pointer-sized (NativeUInt): LongWord in 32 bits.
  - Exports without a defined result are procedures.
  - Text buffers are the caller's: see the *BufferSize constants.
  - Call FindWinamp (or StartWinampAndWait) first: every export that addresses the player uses
    the window handle that the discovery stored.
  - GetVersion has the name of a Windows function: with the Windows unit in scope as well,
    write lyrobe.GetVersion. }
unit lyrobe;

{$IFDEF FPC}
  {$mode delphi}
  {$IFDEF CPU64}
    { Free Pascal's 64-bit AnsiString has another header than the library reads: the four text
      exports go through the copies in the implementation part. }
    {$DEFINE LYROBE_TEXT_COPY}
  {$ENDIF}
{$ENDIF}
{$H+}

interface

const
  LyrobeDLLName = 'lyrobeDLL.dll';

  { Button numbers of PressButton. }
  ButtonPrevious = 1;
  ButtonPlay     = 2;
  ButtonPause    = 3;
  ButtonStop     = 4;
  ButtonNext     = 5;

  { Key types of PressButton, the result of ShiftToKeyType. }
  KeyPlain = 0;
  KeyCtrl  = 1;
  KeyShift = 2;

  { Modifier bits of the argument of ShiftToKeyType; Shift wins over Ctrl. }
  ModifierShift = 1;
  ModifierCtrl  = 4;

  { Play states, the result of GetAmpState. }
  AmpPlaying = 0;
  AmpPaused  = 1;
  AmpStopped = 2;
  AmpOther   = 3;

  { Show states of SetAmpWindowState and GetAmpWindowState. }
  WindowNormal    = 0;
  WindowMaximized = 1;
  WindowMinimized = 2;

  { Formats of IntToTimeStr; 4 and above give the empty text. }
  TimeHourMinSecMs = 0;  { HH:MM:SS.mmm }
  TimeMinSecMs     = 1;  { M:SS.mmm }
  TimeMinSec       = 2;  { M:SS }
  TimeSecMs        = 3;  { S.mmm }

  { Equaliser positions of the two switches (GetEQ, SetEQ). }
  EQPositionOn       = 11;
  EQPositionAutoLoad = 12;

  { Buffer sizes in bytes, the NUL included, that hold any text of the export. }
  VersionBufferSize = 57;   { ConvVersion, GetVersionStr }
  TimeBufferSize    = 15;   { IntToTimeStr }
  CaptionBufferSize = 255;  { GetAmpCaption: at most 254 characters }

{ ---- begin of the exports (checked against LYROBE_EXPORTS in lyrobe_table.h) ---- }
{ One declaration per export of the header's table; a native test checks names, external
  names, results and parameters against it. Grouped by topic; hand-written parts of the unit
  stay outside this block. }

{ Player link }
function DllAbout: LongInt; stdcall; external LyrobeDLLName name 'DllAbout';
function AmpFound: Boolean; stdcall; external LyrobeDLLName name 'AmpFound';
function WinampWindow: NativeUInt; stdcall; external LyrobeDLLName name 'WinampWindow';
function FindWinamp: Boolean; stdcall; external LyrobeDLLName name 'FindWinamp';
function GetVersion: LongInt; stdcall; external LyrobeDLLName name 'GetVersion';
function GetIsWinamp: Boolean; stdcall; external LyrobeDLLName name 'GetIsWinamp';
function CloseWinAmp: LongInt; stdcall; external LyrobeDLLName name 'CloseWinAmp';
{ The discovery's flag after the started player is ready for input; False when it cannot start. }
function StartWinampAndWait: Boolean; stdcall;
  external LyrobeDLLName name 'StartWinampAndWait';
function StartWinamp: Boolean; stdcall; external LyrobeDLLName name 'StartWinamp';
function OpenWinampFile(FileName: PAnsiChar): Boolean; stdcall;
  external LyrobeDLLName name 'OpenWinampFile';
function ConvVersion(Version: LongWord; Buffer: PAnsiChar; MaxLen: LongInt): LongInt; stdcall;
  external LyrobeDLLName name 'ConvVersion';
function GetVersionStr(Buffer: PAnsiChar; MaxLen: LongInt): LongInt; stdcall;
  external LyrobeDLLName name 'GetVersionStr';

{ Transport buttons and modifier keys }
function Play: LongInt; stdcall; external LyrobeDLLName name 'Play';
{ Posts the play command: nonzero when it was queued. }
function PlayLater: LongInt; stdcall; external LyrobeDLLName name 'PlayLater';
function Pause: LongInt; stdcall; external LyrobeDLLName name 'Pause';
function Stop: LongInt; stdcall; external LyrobeDLLName name 'Stop';
function Next: LongInt; stdcall; external LyrobeDLLName name 'Next';
function Previous: LongInt; stdcall; external LyrobeDLLName name 'Previous';
function PressButton(Button, KeyType: Byte): LongInt; stdcall;
  external LyrobeDLLName name 'PressButton';
function ShiftToKeyType(Modifiers: Byte): Byte; stdcall;
  external LyrobeDLLName name 'ShiftToKeyType';
function ShiftDown: Boolean; stdcall; external LyrobeDLLName name 'ShiftDown';
function CtrlDown: Boolean; stdcall; external LyrobeDLLName name 'CtrlDown';
function AltDown: Boolean; stdcall; external LyrobeDLLName name 'AltDown';

{ Dialog, toggle and step commands and key injection }
function LoadFileBox: LongInt; stdcall; external LyrobeDLLName name 'LoadFileBox';
function PrefBox: LongInt; stdcall; external LyrobeDLLName name 'PrefBox';
function EQWindow: LongInt; stdcall; external LyrobeDLLName name 'EQWindow';
function PlayListWindow: LongInt; stdcall; external LyrobeDLLName name 'PlayListWindow';
function AboutBox: LongInt; stdcall; external LyrobeDLLName name 'AboutBox';
function ForcePrevSong: LongInt; stdcall; external LyrobeDLLName name 'ForcePrevSong';
function Volume(Up: Boolean): LongInt; stdcall; external LyrobeDLLName name 'Volume';
function FFwd_Rew(Forward: Boolean): LongInt; stdcall; external LyrobeDLLName name 'FFwd_Rew';
{ Posts the key-down and key-up of one character: nonzero when the key-up was queued. }
function SendKey(Ch: AnsiChar): LongInt; stdcall; external LyrobeDLLName name 'SendKey';

{ Playback status, seeking and stream information }
function GetAmpState: Byte; stdcall; external LyrobeDLLName name 'GetAmpState';
function GetSongPos: LongInt; stdcall; external LyrobeDLLName name 'GetSongPos';
function GetSongLength: LongInt; stdcall; external LyrobeDLLName name 'GetSongLength';
function JumpToTime(Time: LongInt): Boolean; stdcall; external LyrobeDLLName name 'JumpToTime';
function SetSongPos(Time: LongInt): Boolean; stdcall; external LyrobeDLLName name 'SetSongPos';
function GetStereo: Boolean; stdcall; external LyrobeDLLName name 'GetStereo';
function GetBitRate: LongInt; stdcall; external LyrobeDLLName name 'GetBitRate';
function GetSampleRate: LongInt; stdcall; external LyrobeDLLName name 'GetSampleRate';

{ Playlist; positions count from 1 }
{ Posts one message per character: returns before the player has seen them. }
procedure AddFileToList(const FileName: AnsiString); stdcall;
  {$IFNDEF LYROBE_TEXT_COPY} external LyrobeDLLName name 'AddFileToList'; {$ENDIF}
{ Sends one message per character: returns after the player has handled them all. }
procedure AddFileToListNow(const FileName: AnsiString); stdcall;
  {$IFNDEF LYROBE_TEXT_COPY} external LyrobeDLLName name 'AddFileToListNow'; {$ENDIF}
procedure ChangeDirectory(const Directory: AnsiString); stdcall;
  {$IFNDEF LYROBE_TEXT_COPY} external LyrobeDLLName name 'ChangeDirectory'; {$ENDIF}
function DeleteList: LongInt; stdcall; external LyrobeDLLName name 'DeleteList';
function StartPlay: LongInt; stdcall; external LyrobeDLLName name 'StartPlay';
function WriteList: LongInt; stdcall; external LyrobeDLLName name 'WriteList';
function GetListLength: LongInt; stdcall; external LyrobeDLLName name 'GetListLength';
function GetPlayListPos: LongInt; stdcall; external LyrobeDLLName name 'GetPlayListPos';
function SetPlayListPos(Position: LongInt): LongInt; stdcall;
  external LyrobeDLLName name 'SetPlayListPos';

{ Sound settings }
function SetVolume(Value: Byte): LongInt; stdcall; external LyrobeDLLName name 'SetVolume';
{ 0..255, 127 is the centre. }
function SetPanning(Value: Byte): LongInt; stdcall; external LyrobeDLLName name 'SetPanning';
function GetEQ(Position: Byte): LongInt; stdcall; external LyrobeDLLName name 'GetEQ';
function SetEQ(Position, Value: Byte): LongInt; stdcall; external LyrobeDLLName name 'SetEQ';
function GetEQOn: Boolean; stdcall; external LyrobeDLLName name 'GetEQOn';
procedure SetEQOn(On: Boolean); stdcall; external LyrobeDLLName name 'SetEQOn';
function GetEQAutoLoad: Boolean; stdcall; external LyrobeDLLName name 'GetEQAutoLoad';
procedure SetEQAutoLoad(On: Boolean); stdcall; external LyrobeDLLName name 'SetEQAutoLoad';

{ The player's main window }
procedure SetAmpCaption(const Caption: AnsiString); stdcall;
  {$IFNDEF LYROBE_TEXT_COPY} external LyrobeDLLName name 'SetAmpCaption'; {$ENDIF}
{ Buffer holds CaptionBufferSize bytes; Unused is never read. }
function GetAmpCaption(Buffer: PAnsiChar; Unused: LongInt): LongInt; stdcall;
  external LyrobeDLLName name 'GetAmpCaption';
function SetAmpPos(X, Y: LongInt): LongInt; stdcall; external LyrobeDLLName name 'SetAmpPos';
procedure GetAmpPos(var X, Y: LongInt); stdcall; external LyrobeDLLName name 'GetAmpPos';
function SetAmpWindowState(State: Byte): LongInt; stdcall;
  external LyrobeDLLName name 'SetAmpWindowState';
function GetAmpWindowState: Byte; stdcall; external LyrobeDLLName name 'GetAmpWindowState';
function GetOnTop: Boolean; stdcall; external LyrobeDLLName name 'GetOnTop';
procedure SetOnTop(OnTop: Boolean); stdcall; external LyrobeDLLName name 'SetOnTop';
function ChangeAlwaysOnTop: LongInt; stdcall; external LyrobeDLLName name 'ChangeAlwaysOnTop';

{ Time text }
function IntToTimeStr(Time: LongInt; Format: Byte; Buffer: PAnsiChar; MaxLen: LongInt): LongInt;
  stdcall; external LyrobeDLLName name 'IntToTimeStr';

{ ---- end of the exports ---- }

{ Does the player answer? The exports wait for the player without a time-out. Before a call
  that must not hang the caller, ask first: lyrobe_player_answers(WinampWindow, 500) sends the
  window the harmless version question (user message, selector 0) with SendMessageTimeoutA and
  is True when it answered within TimeoutMs milliseconds, False when it did not, when the
  platform already counts it as hung, or when Window is 0 or no window. It never waits longer
  than TimeoutMs; the calling thread handles no other sent messages meanwhile (SMTO_BLOCK). A
  player can still stop answering right after: GUI hosts call the exports from a worker thread. }
function lyrobe_player_answers(Window: NativeUInt; TimeoutMs: LongWord): Boolean;

{ ==== The host library, lyrobeHost.dll ====
  For hosts that must not hang: the host's rules once, over the exports above (lyrobeHost.dll
  loads lyrobeDLL.dll from its own folder). Every call is bounded by the handle's time-out per
  answer (a hung player gives LYROBE_TIMEOUT, never a hang), a handle is bound to the window it
  found, texts are UTF-8 both ways (converted exactly to the ANSI code page for the player, or
  refused), values are checked before anything is sent, and the status comes in one call.
  The C header include/lyrobe_host.h documents every function; this is the same interface:
  - Every function returns a result code (LYROBE_OK .. LYROBE_TIMEOUT, lyrobe.exe's exit
    statuses) unless it says otherwise; out-parameters are written only on LYROBE_OK.
  - Texts are PAnsiChar of UTF-8 bytes. The LyrobeHost* helpers below take and give
    UTF8String (the compiler converts another string type to it), buffers included.
  - Delphi 2009 and later, and Free Pascal 3 in every mode.
  - A program that calls none of these does not import lyrobeHost.dll.

    var Host: PLyrobeHost; Status: TLyrobeHostStatus;
    if lyrobe_host_open(2000, Host) = LYROBE_OK then begin
      if lyrobe_host_status(Host, Status) = LYROBE_OK then
        WriteLn(Status.list_length, ' ', LyrobeHostStatusCaption(Status));
      lyrobe_host_free(Host);
    end; }

const
  LyrobeHostDLLName = 'lyrobeHost.dll';

  { Result codes. }
  LYROBE_OK           = 0;
  LYROBE_NO_PLAYER    = 1;  { none, it went away during the call, or a later discovery moved
                              lyrobeDLL.dll to another window }
  LYROBE_BAD_ARGUMENT = 2;  { a number out of range, a text the code page cannot hold: nothing sent }
  LYROBE_OUT_OF_RANGE = 3;  { a playlist position beyond the list: nothing sent }
  LYROBE_REFUSED      = 3;  { the player or the shell refused what was asked }
  LYROBE_TIMEOUT      = 4;  { the player did not answer within the time-out, or its lock was held }

  LYROBE_HOST_DEFAULT_TIMEOUT_MS  = 5000;
  LYROBE_HOST_DEFAULT_WAIT_MS     = 10000;
  LYROBE_HOST_DEFAULT_INTERVAL_MS = 500;
  LYROBE_HOST_CAPTION_SIZE = 1024;  { buffer sizes in bytes, the NUL included }
  LYROBE_HOST_NAME_SIZE    = 64;
  LYROBE_HOST_TEXT_SIZE    = 32;
  LYROBE_HOST_DETAIL_SIZE  = 1024;

  { lyrobe_host_dialog }
  LYROBE_DIALOG_LOAD     = 0;
  LYROBE_DIALOG_PREFS    = 1;
  LYROBE_DIALOG_EQ       = 2;
  LYROBE_DIALOG_PLAYLIST = 3;
  LYROBE_DIALOG_ABOUT    = 4;

type
  { A handle of lyrobe_host_open, _wait or _launch; give it back to lyrobe_host_free. }
  PLyrobeHost = type Pointer;

  { The whole status (lyrobe_host_status), the C struct LyrobeHostStatus field by field: state
    as AmpPlaying..AmpOther, window_state as WindowNormal..WindowMinimized, the flags 0 or 1,
    caption UTF-8 ending in #0 (LyrobeHostStatusCaption). 1080 bytes. }
  TLyrobeHostStatus = record
    state, position_ms, length_ms, bit_rate_kbps, sample_rate_khz, stereo, list_position,
    list_length, eq_on, eq_autoload, window_state, x, y, on_top: LongInt;
    caption: array[0..LYROBE_HOST_CAPTION_SIZE - 1] of AnsiChar;
  end;
  PLyrobeHostStatus = ^TLyrobeHostStatus;

{ ---- begin of the host library (checked against LYROBE_HOST_FUNCTIONS in lyrobe_host_table.h) ---- }
{ One declaration per function of lyrobe_host.h, in its order; a native test checks names,
  external names, results and parameters against the header. }

{ Codes and details }
function lyrobe_host_message(Code: LongInt): PAnsiChar; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_message';
function lyrobe_host_detail(Buffer: PAnsiChar; Size: LongWord): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_detail';
function lyrobe_host_last_detail(Host: PLyrobeHost; Buffer: PAnsiChar;
  Size: LongWord): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_last_detail';

{ Finding the player }
function lyrobe_host_open(TimeoutMs: LongWord; var Host: PLyrobeHost): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_open';
function lyrobe_host_wait(WaitMs, TimeoutMs: LongWord; var Host: PLyrobeHost): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_wait';
function lyrobe_host_launch(WaitMs, TimeoutMs: LongWord; var Host: PLyrobeHost): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_launch';
procedure lyrobe_host_free(Host: PLyrobeHost); stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_free';
function lyrobe_host_window(Host: PLyrobeHost): NativeUInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_window';
function lyrobe_host_timeout(Host: PLyrobeHost): LongWord; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_timeout';

{ Reading }
function lyrobe_host_status(Host: PLyrobeHost; var Status: TLyrobeHostStatus): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_status';
function lyrobe_host_state_name(State: LongInt): PAnsiChar; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_state_name';
function lyrobe_host_window_state_name(State: LongInt): PAnsiChar; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_window_state_name';
function lyrobe_host_state(Host: PLyrobeHost; var State: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_state';
function lyrobe_host_song_position(Host: PLyrobeHost; var PositionMs: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_song_position';
function lyrobe_host_list(Host: PLyrobeHost; var Position, Length: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_list';
function lyrobe_host_version(Host: PLyrobeHost; var Number: LongInt; Name: PAnsiChar;
  Size: LongWord): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_version';
function lyrobe_host_caption(Host: PLyrobeHost; Caption: PAnsiChar; Size: LongWord): LongInt;
  stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_caption';
function lyrobe_host_get_eq(Host: PLyrobeHost; Position: LongInt; var Value: LongInt): LongInt;
  stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_get_eq';
function lyrobe_host_window_position(Host: PLyrobeHost; var X, Y: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_window_position';

{ Following }
function lyrobe_host_differs(A, B: PLyrobeHostStatus): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_differs';
function lyrobe_host_next_change(Host: PLyrobeHost; var Status: TLyrobeHostStatus;
  IntervalMs, WaitMs: LongWord; var Changed: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_next_change';

{ Buttons and playback }
function lyrobe_host_button(Host: PLyrobeHost; Button, KeyType: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_button';
function lyrobe_host_play_later(Host: PLyrobeHost): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_play_later';
function lyrobe_host_toggle(Host: PLyrobeHost): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_toggle';
function lyrobe_host_force_previous(Host: PLyrobeHost): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_force_previous';
function lyrobe_host_start_play(Host: PLyrobeHost): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_start_play';
function lyrobe_host_seek(Host: PLyrobeHost; Ms, Relative: LongInt;
  var TargetMs: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_seek';
function lyrobe_host_step(Host: PLyrobeHost; Forward: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_step';

{ The playlist }
function lyrobe_host_check_name(Utf8Name, Full: PAnsiChar; Size: LongWord): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_check_name';
function lyrobe_host_add(Host: PLyrobeHost; Utf8Name: PAnsiChar): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_add';
function lyrobe_host_add_later(Host: PLyrobeHost; Utf8Name: PAnsiChar): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_add_later';
function lyrobe_host_change_directory(Host: PLyrobeHost; Utf8Name: PAnsiChar): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_change_directory';
function lyrobe_host_clear(Host: PLyrobeHost): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_clear';
function lyrobe_host_write_list(Host: PLyrobeHost; var Reply: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_write_list';
function lyrobe_host_set_position(Host: PLyrobeHost; Position: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_set_position';

{ Sound }
function lyrobe_host_set_volume(Host: PLyrobeHost; Volume: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_set_volume';
function lyrobe_host_step_volume(Host: PLyrobeHost; Up: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_step_volume';
function lyrobe_host_set_panning(Host: PLyrobeHost; Panning: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_set_panning';
function lyrobe_host_set_eq(Host: PLyrobeHost; Position, Value: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_set_eq';
function lyrobe_host_set_eq_on(Host: PLyrobeHost; On: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_set_eq_on';
function lyrobe_host_set_eq_autoload(Host: PLyrobeHost; On: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_set_eq_autoload';

{ The window }
function lyrobe_host_set_caption(Host: PLyrobeHost; Utf8Text: PAnsiChar): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_set_caption';
function lyrobe_host_check_text(Utf8Text: PAnsiChar): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_check_text';
function lyrobe_host_move(Host: PLyrobeHost; X, Y: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_move';
function lyrobe_host_set_window_state(Host: PLyrobeHost; State: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_set_window_state';
function lyrobe_host_window_state(Host: PLyrobeHost; var State: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_window_state';
function lyrobe_host_on_top(Host: PLyrobeHost; var On: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_on_top';
function lyrobe_host_set_on_top(Host: PLyrobeHost; On: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_set_on_top';
function lyrobe_host_toggle_on_top(Host: PLyrobeHost): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_toggle_on_top';
function lyrobe_host_check_keys(Utf8Chars: PAnsiChar): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_check_keys';
function lyrobe_host_send_keys(Host: PLyrobeHost; Utf8Chars: PAnsiChar;
  var Typed: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_send_keys';
function lyrobe_host_dialog(Host: PLyrobeHost; Dialog: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_dialog';
function lyrobe_host_close(Host: PLyrobeHost): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_close';

{ Without a player }
function lyrobe_host_start: LongInt; stdcall; external LyrobeHostDLLName name 'lyrobe_host_start';
function lyrobe_host_open_file(Utf8Name: PAnsiChar): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_open_file';
function lyrobe_host_about(var AboutResult: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_about';
function lyrobe_host_time_text(Ms: LongInt; Format: LongWord; Text: PAnsiChar;
  Size: LongWord): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_time_text';
function lyrobe_host_version_name(Number: LongWord; Name: PAnsiChar; Size: LongWord): LongInt;
  stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_version_name';
function lyrobe_host_modifiers(var Shift, Ctrl, Alt, KeyType: LongInt): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_modifiers';
{ The entry's name in two lines, artist and title, from a caption (lyrobe_host.h gives the rule). }
function lyrobe_host_entry_name(Utf8Caption: PAnsiChar; Artist: PAnsiChar; ArtistSize: LongWord;
  Title: PAnsiChar; TitleSize: LongWord): LongInt; stdcall;
  external LyrobeHostDLLName name 'lyrobe_host_entry_name';

{ ---- end of the host library ---- }

{ UTF-8 helpers over the functions above: the same result codes; an out-parameter is '' (0)
  when the call failed. }
function LyrobeHostMessage(Code: LongInt): UTF8String;
{ The detail line of the last failed call on Host (nil: the process's last failed open, wait or
  launch); LyrobeHostThreadDetail: of the calling thread's last failed call. '' when none. }
function LyrobeHostDetail(Host: PLyrobeHost): UTF8String;
function LyrobeHostThreadDetail: UTF8String;
function LyrobeHostAdd(Host: PLyrobeHost; const Name: UTF8String): LongInt;
function LyrobeHostAddLater(Host: PLyrobeHost; const Name: UTF8String): LongInt;
function LyrobeHostChangeDirectory(Host: PLyrobeHost; const Name: UTF8String): LongInt;
function LyrobeHostSetCaption(Host: PLyrobeHost; const Caption: UTF8String): LongInt;
function LyrobeHostCaption(Host: PLyrobeHost; out Caption: UTF8String): LongInt;
function LyrobeHostVersion(Host: PLyrobeHost; out Number: LongInt; out Name: UTF8String): LongInt;
function LyrobeHostSendKeys(Host: PLyrobeHost; const Chars: UTF8String; out Typed: LongInt): LongInt;
function LyrobeHostCheckName(const Name: UTF8String; out FullName: UTF8String): LongInt;
function LyrobeHostCheckText(const Text: UTF8String): LongInt;
function LyrobeHostCheckKeys(const Chars: UTF8String): LongInt;
function LyrobeHostOpenFile(const Name: UTF8String): LongInt;
function LyrobeHostTimeText(Ms: LongInt; Format: LongWord; out Text: UTF8String): LongInt;
function LyrobeHostVersionName(Number: LongWord; out Name: UTF8String): LongInt;
{ The caption of a status read by lyrobe_host_status. }
function LyrobeHostStatusCaption(const Status: TLyrobeHostStatus): UTF8String;
{ A caption's two lines (lyrobe_host_entry_name): Artist '' when it has no ' - '. }
function LyrobeHostEntryName(const Caption: UTF8String; out Artist, Title: UTF8String): LongInt;

implementation

{$IFDEF LYROBE_TEXT_COPY}
{ Free Pascal's 64-bit AnsiString keeps an 8-byte reference count at -16 and an 8-byte length
  at -8. The library reads the counted string of 32-bit programs, which Delphi's AnsiString has
  on every target: a 32-bit reference count at -8, a 32-bit length at -4, a NUL after the text.
  The four text exports therefore get a copy of the text with that header (the same characters,
  NULs included, and length; the reference count of a constant, -1), released when the call has
  returned. '' is passed as nil, as always. A text of more than High(LongInt) characters has no
  32-bit length: nothing is passed on and nothing is sent. }
type
  TLyrobeTextExport = procedure(Text: PAnsiChar); stdcall;

procedure LyrobeRawAddFileToList(Text: PAnsiChar); stdcall;
  external LyrobeDLLName name 'AddFileToList';
procedure LyrobeRawAddFileToListNow(Text: PAnsiChar); stdcall;
  external LyrobeDLLName name 'AddFileToListNow';
procedure LyrobeRawChangeDirectory(Text: PAnsiChar); stdcall;
  external LyrobeDLLName name 'ChangeDirectory';
procedure LyrobeRawSetAmpCaption(Text: PAnsiChar); stdcall;
  external LyrobeDLLName name 'SetAmpCaption';

procedure LyrobePassText(const S: AnsiString; Export: TLyrobeTextExport);
const
  HeaderSize = 12;  { code page (2), element size (2), reference count (4), length (4) }
var
  Block: PAnsiChar;
  Len: SizeInt;
  CodePage, ElementSize: Word;
  RefCount, Len32: LongInt;
begin
  Len := Length(S);
  if Len = 0 then
  begin
    Export(nil);
    Exit;
  end;
  if Len > High(LongInt) then Exit;
  GetMem(Block, HeaderSize + Len + 1);
  try
    CodePage := 0;
    ElementSize := 1;
    RefCount := -1;
    Len32 := Len;
    Move(CodePage, Block[0], 2);
    Move(ElementSize, Block[2], 2);
    Move(RefCount, Block[4], 4);
    Move(Len32, Block[8], 4);
    Move(PAnsiChar(S)^, Block[HeaderSize], Len);
    Block[HeaderSize + Len] := #0;
    Export(@Block[HeaderSize]);
  finally
    FreeMem(Block);
  end;
end;

procedure AddFileToList(const FileName: AnsiString); stdcall;
begin
  LyrobePassText(FileName, LyrobeRawAddFileToList);
end;

procedure AddFileToListNow(const FileName: AnsiString); stdcall;
begin
  LyrobePassText(FileName, LyrobeRawAddFileToListNow);
end;

procedure ChangeDirectory(const Directory: AnsiString); stdcall;
begin
  LyrobePassText(Directory, LyrobeRawChangeDirectory);
end;

procedure SetAmpCaption(const Caption: AnsiString); stdcall;
begin
  LyrobePassText(Caption, LyrobeRawSetAmpCaption);
end;
{$ENDIF}

{ Handles, wParam, lParam and the reply are pointer-sized (NativeUInt/NativeInt): the same as
  LongWord/LongInt in 32 bits, whole registers in 64 bits. }
function LyrobeSendMessageTimeoutA(Wnd: NativeUInt; Msg: LongWord; WParam: NativeUInt;
  LParam: NativeInt; Flags, Timeout: LongWord; var Reply: NativeUInt): NativeInt; stdcall;
  external 'user32.dll' name 'SendMessageTimeoutA';

function lyrobe_player_answers(Window: NativeUInt; TimeoutMs: LongWord): Boolean;
const
  WmUser = $0400;
  SmtoBlock = $0001;
  SmtoAbortIfHung = $0002;
var
  Reply: NativeUInt;
begin
  Reply := 0;
  Result := (Window <> 0) and
    (LyrobeSendMessageTimeoutA(Window, WmUser, 0, 0, SmtoBlock or SmtoAbortIfHung, TimeoutMs,
      Reply) <> 0);
end;

{ ---- The host library's UTF-8 helpers ---- }

{ The UTF-8 bytes at P, up to their NUL, as a UTF8String: no conversion on the way. }
function LyrobeUtf8(P: PAnsiChar): UTF8String;
var
  Bytes: RawByteString;
  N: SizeInt;
begin
  Bytes := '';
  if P <> nil then
  begin
    N := 0;
    while P[N] <> #0 do Inc(N);
    SetLength(Bytes, N);
    if N > 0 then Move(P^, Bytes[1], N);
    SetCodePage(Bytes, 65001, False);  { CP_UTF8: the bytes are UTF-8 already }
  end;
  Result := UTF8String(Bytes);
end;

{ The bytes of S for the C API: a pointer to its NUL-ended UTF-8 ('' as an empty text). }
function LyrobeUtf8Arg(const S: UTF8String): PAnsiChar;
begin
  if Pointer(S) = nil then Result := '' else Result := PAnsiChar(Pointer(S));
end;

function LyrobeHostMessage(Code: LongInt): UTF8String;
begin
  Result := LyrobeUtf8(lyrobe_host_message(Code));
end;

function LyrobeHostDetail(Host: PLyrobeHost): UTF8String;
var
  Buffer: array[0..LYROBE_HOST_DETAIL_SIZE - 1] of AnsiChar;
begin
  if lyrobe_host_last_detail(Host, @Buffer[0], SizeOf(Buffer)) = LYROBE_OK then Result := ''
  else Result := LyrobeUtf8(@Buffer[0]);
end;

function LyrobeHostThreadDetail: UTF8String;
var
  Buffer: array[0..LYROBE_HOST_DETAIL_SIZE - 1] of AnsiChar;
begin
  if lyrobe_host_detail(@Buffer[0], SizeOf(Buffer)) = LYROBE_OK then Result := ''
  else Result := LyrobeUtf8(@Buffer[0]);
end;

function LyrobeHostAdd(Host: PLyrobeHost; const Name: UTF8String): LongInt;
begin
  Result := lyrobe_host_add(Host, LyrobeUtf8Arg(Name));
end;

function LyrobeHostAddLater(Host: PLyrobeHost; const Name: UTF8String): LongInt;
begin
  Result := lyrobe_host_add_later(Host, LyrobeUtf8Arg(Name));
end;

function LyrobeHostChangeDirectory(Host: PLyrobeHost; const Name: UTF8String): LongInt;
begin
  Result := lyrobe_host_change_directory(Host, LyrobeUtf8Arg(Name));
end;

function LyrobeHostSetCaption(Host: PLyrobeHost; const Caption: UTF8String): LongInt;
begin
  Result := lyrobe_host_set_caption(Host, LyrobeUtf8Arg(Caption));
end;

function LyrobeHostCaption(Host: PLyrobeHost; out Caption: UTF8String): LongInt;
var
  Buffer: array[0..LYROBE_HOST_CAPTION_SIZE - 1] of AnsiChar;
begin
  Buffer[0] := #0;
  Result := lyrobe_host_caption(Host, @Buffer[0], SizeOf(Buffer));
  if Result = LYROBE_OK then Caption := LyrobeUtf8(@Buffer[0]) else Caption := '';
end;

function LyrobeHostEntryName(const Caption: UTF8String; out Artist, Title: UTF8String): LongInt;
var
  A, T: array of AnsiChar;
begin
  { Neither line is longer than the caption. }
  SetLength(A, Length(Caption) + 1);
  SetLength(T, Length(Caption) + 1);
  A[0] := #0;
  T[0] := #0;
  Result := lyrobe_host_entry_name(LyrobeUtf8Arg(Caption), @A[0], Length(A), @T[0], Length(T));
  if Result = LYROBE_OK then
  begin
    Artist := LyrobeUtf8(@A[0]);
    Title := LyrobeUtf8(@T[0]);
  end else begin
    Artist := '';
    Title := '';
  end;
end;

function LyrobeHostVersion(Host: PLyrobeHost; out Number: LongInt; out Name: UTF8String): LongInt;
var
  Buffer: array[0..LYROBE_HOST_NAME_SIZE - 1] of AnsiChar;
begin
  Number := 0;
  Result := lyrobe_host_version(Host, Number, @Buffer[0], SizeOf(Buffer));
  if Result = LYROBE_OK then Name := LyrobeUtf8(@Buffer[0])
  else begin
    Number := 0;
    Name := '';
  end;
end;

function LyrobeHostSendKeys(Host: PLyrobeHost; const Chars: UTF8String; out Typed: LongInt): LongInt;
begin
  Typed := 0;
  Result := lyrobe_host_send_keys(Host, LyrobeUtf8Arg(Chars), Typed);
  if Result <> LYROBE_OK then Typed := 0;
end;

function LyrobeHostCheckName(const Name: UTF8String; out FullName: UTF8String): LongInt;
var
  Buffer: array of AnsiChar;
  Size: LongWord;
begin
  { A full name can be long: a bigger buffer while the one before may have cut it. }
  Size := 1024;
  repeat
    SetLength(Buffer, Size);
    Buffer[0] := #0;
    Result := lyrobe_host_check_name(LyrobeUtf8Arg(Name), @Buffer[0], Size);
    if Result <> LYROBE_OK then
    begin
      FullName := '';
      Exit;
    end;
    FullName := LyrobeUtf8(@Buffer[0]);
    if (Length(FullName) + 8 < Size) or (Size >= 1 shl 20) then Exit;
    Size := Size * 4;
  until False;
end;

function LyrobeHostCheckText(const Text: UTF8String): LongInt;
begin
  Result := lyrobe_host_check_text(LyrobeUtf8Arg(Text));
end;

function LyrobeHostCheckKeys(const Chars: UTF8String): LongInt;
begin
  Result := lyrobe_host_check_keys(LyrobeUtf8Arg(Chars));
end;

function LyrobeHostOpenFile(const Name: UTF8String): LongInt;
begin
  Result := lyrobe_host_open_file(LyrobeUtf8Arg(Name));
end;

function LyrobeHostTimeText(Ms: LongInt; Format: LongWord; out Text: UTF8String): LongInt;
var
  Buffer: array[0..LYROBE_HOST_TEXT_SIZE - 1] of AnsiChar;
begin
  Result := lyrobe_host_time_text(Ms, Format, @Buffer[0], SizeOf(Buffer));
  if Result = LYROBE_OK then Text := LyrobeUtf8(@Buffer[0]) else Text := '';
end;

function LyrobeHostVersionName(Number: LongWord; out Name: UTF8String): LongInt;
var
  Buffer: array[0..LYROBE_HOST_NAME_SIZE - 1] of AnsiChar;
begin
  Result := lyrobe_host_version_name(Number, @Buffer[0], SizeOf(Buffer));
  if Result = LYROBE_OK then Name := LyrobeUtf8(@Buffer[0]) else Name := '';
end;

function LyrobeHostStatusCaption(const Status: TLyrobeHostStatus): UTF8String;
var
  Bytes: array[0..LYROBE_HOST_CAPTION_SIZE] of AnsiChar;
begin
  { The field ends in #0; a copy with one more #0 reads safely whatever it holds. }
  Move(Status.caption[0], Bytes[0], LYROBE_HOST_CAPTION_SIZE);
  Bytes[LYROBE_HOST_CAPTION_SIZE] := #0;
  Result := LyrobeUtf8(@Bytes[0]);
end;

end.
