{ lyrobe: Pascal declarations of the 67 exports of lyrobeDLL.dll, for Free Pascal and Delphi,
  32-bit (i386-win32, the 32-bit DLL) and 64-bit (x86_64-win64, the 64-bit DLL of the same
  name): a host writes the same code for both.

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

end.
