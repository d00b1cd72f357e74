{ A Free Pascal host of lyrobeDLL.dll, run against the standalone stand-in player by
  tests/suites/pascal_host.sh. It passes real AnsiStrings to the four text exports (one built at
  run time, reference count 1; a constant, reference count -1; the empty string, which arrives
  as nil; and one built at run time with a NUL inside) and checks what a host can see: the
  playlist grows by the entries the stand-in makes of each text, the caption reads back, and
  every string, its header included, is as it was. The suite compares the characters that the
  stand-in received (its journal) with the expected runs.

  It also checks that every declaration of the unit binds to the export of that name, and calls
  a few exports of each argument and result form through the unit.

  Usage: pascal_host.exe        run the checks; exit status 1 when any fails
         pascal_host.exe close  find the stand-in and close it (CloseWinAmp) }
program pascal_host;

{$H+}  { the language mode is the compiler's: the suite builds this host in two }
{$apptype console}

uses
  windows, sysutils, lyrobe;

const
  { The constant file name: FPC passes it with reference count -1, from read-only data. }
  ConstantName: AnsiString = 'C:\music\track01.mp3';
  WaitMs = 10000;

type
  TTextCase = record
    Name: AnsiString;      { for the report }
    Text: AnsiString;      { the string handed to the library }
    Expected: AnsiString;  { a separate copy of its characters }
    RefCount: LongInt;     { the reference count it must have before and after }
    Entries: LongInt;      { playlist entries the stand-in makes of it }
    Caption: AnsiString;   { the caption SetAmpCaption gives: the text up to its first NUL }
  end;

var
  Failures: Integer = 0;
  Cases: array[0..3] of TTextCase;

procedure CheckWhy(const What: AnsiString; Ok: Boolean; const Detail: AnsiString);
begin
  if Ok then
    Writeln('PASS ', What)
  else begin
    Inc(Failures);
    if Detail <> '' then Writeln('FAIL ', What, ': ', Detail) else Writeln('FAIL ', What);
  end;
end;

procedure Check(const What: AnsiString; Ok: Boolean);
begin
  CheckWhy(What, Ok, '');
end;

procedure CheckInt(const What: AnsiString; Got, Want: Int64);
begin
  CheckWhy(What, Got = Want, Format('got %d, want %d', [Got, Want]));
end;

procedure CheckText(const What, Got, Want: AnsiString);
begin
  CheckWhy(What, Got = Want, Format('got "%s", want "%s"', [Got, Want]));
end;

{ The header of an AnsiString: reference count, then length, each a SizeInt, before the text
  (at -8 and -4 in 32-bit programs, at -16 and -8 in 64-bit ones); 0 for nil. }
function HeaderRef(const S: AnsiString): LongInt;
begin
  if Pointer(S) = nil then HeaderRef := 0
  else HeaderRef := PSizeInt(PByte(Pointer(S)) - 2 * SizeOf(SizeInt))^;
end;

function HeaderLen(const S: AnsiString): LongInt;
begin
  if Pointer(S) = nil then HeaderLen := 0
  else HeaderLen := PSizeInt(PByte(Pointer(S)) - SizeOf(SizeInt))^;
end;

{ The string after a call: same reference count, length, characters and final NUL. }
procedure CheckUnchanged(const Call: AnsiString; const C: TTextCase);
var
  Ok: Boolean;
begin
  if C.Expected = '' then begin
    Check(Call + ': empty string still nil', Pointer(C.Text) = nil);
    Exit;
  end;
  CheckInt(Call + ': reference count unchanged', HeaderRef(C.Text), C.RefCount);
  CheckInt(Call + ': length unchanged', HeaderLen(C.Text), Length(C.Expected));
  Ok := (Length(C.Text) = Length(C.Expected)) and
        (CompareByte(Pointer(C.Text)^, Pointer(C.Expected)^, Length(C.Expected)) = 0) and
        (PAnsiChar(Pointer(C.Text))[Length(C.Expected)] = #0);
  Check(Call + ': characters and final NUL unchanged', Ok);
end;

{ Waits until the stand-in has handled every message posted to it before: PlayLater posts the
  play command behind them, and the stand-in plays once it reaches it. Stop (sent) undoes it. }
function Barrier(const Call: AnsiString): Boolean;
var
  Start: QWord;
  Playing: Boolean;
begin
  Check(Call + ': PlayLater queued', PlayLater <> 0);
  Start := GetTickCount64;
  while (GetAmpState <> AmpPlaying) and (GetTickCount64 - Start < WaitMs) do Sleep(10);
  Playing := GetAmpState = AmpPlaying;
  Barrier := Playing;
  CheckWhy(Call + ': posted messages reached the player', Playing,
    Format('not playing after %d ms', [WaitMs]));
  Stop;
  CheckInt(Call + ': stopped again', GetAmpState, AmpStopped);
end;

{ A copy in a heap block of its own, so that a comparison never looks at the string itself. }
function Fresh(const S: AnsiString): AnsiString;
var
  Duplicate: AnsiString;
begin
  SetString(Duplicate, PAnsiChar(Pointer(S)), Length(S));
  Fresh := Duplicate;
end;

function BufText(const Buf: array of AnsiChar): AnsiString;
begin
  BufText := PAnsiChar(@Buf[0]);
end;

procedure SetCase(I: Integer; const Name, Text, Expected: AnsiString; RefCount, Entries: LongInt;
  const Caption: AnsiString);
begin
  Cases[I].Name := Name;
  Cases[I].Text := Text;
  Cases[I].Expected := Fresh(Expected);
  Cases[I].RefCount := RefCount;
  Cases[I].Entries := Entries;
  Cases[I].Caption := Caption;
end;

procedure BuildCases;
var
  Dir, S: AnsiString;
begin
  { Built at run time, so each has reference count 1 and lives on the heap. Character 233
    checks that codes above 127 go to the player unsigned. }
  Dir := 'C:\music\';
  S := Dir + 'caf' + AnsiChar(233) + ' ' + IntToStr(7) + '.mp3';
  SetCase(0, 'run-time string', S, 'C:\music\caf'#233' 7.mp3', 1, 1, 'C:\music\caf'#233' 7.mp3');
  S := '';  { the case holds the only reference }
  SetCase(1, 'constant string', ConstantName, 'C:\music\track01.mp3', -1, 1,
    'C:\music\track01.mp3');
  SetCase(2, 'empty string', '', '', 0, 0, '');
  { The length comes from the header: the NUL inside is sent like any character (and ends a
    name in the stand-in), and the caption stops at it. }
  S := 'x';
  S := S + #0 + 'y';
  SetCase(3, 'string with a NUL inside', S, 'x'#0'y', 1, 2, 'x');
  S := '';
end;

procedure CheckPreconditions;
var
  I: Integer;
begin
  for I := Low(Cases) to High(Cases) do
    with Cases[I] do begin
      CheckWhy(Name + ': has the intended form',
        (Text = Expected) and (HeaderRef(Text) = RefCount) and
        ((Expected = '') = (Pointer(Text) = nil)),
        Format('reference count %d, want %d', [HeaderRef(Text), RefCount]));
    end;
end;

{ Every declaration of the unit must be the DLL's export of that name. FPC calls an import
  through a stub "jmp [slot]": the slot holds the address that the loader bound. }
procedure CheckBindings;
type
  TBinding = record
    Name: PAnsiChar;
    Stub: Pointer;
  end;
const
  Bindings: array[0..66] of TBinding = (
    (Name: 'DllAbout'; Stub: @DllAbout), (Name: 'AmpFound'; Stub: @AmpFound),
    (Name: 'WinampWindow'; Stub: @WinampWindow), (Name: 'FindWinamp'; Stub: @FindWinamp),
    (Name: 'GetVersion'; Stub: @lyrobe.GetVersion), (Name: 'GetIsWinamp'; Stub: @GetIsWinamp),
    (Name: 'CloseWinAmp'; Stub: @CloseWinAmp),
    (Name: 'StartWinampAndWait'; Stub: @StartWinampAndWait),
    (Name: 'StartWinamp'; Stub: @StartWinamp), (Name: 'OpenWinampFile'; Stub: @OpenWinampFile),
    (Name: 'ConvVersion'; Stub: @ConvVersion), (Name: 'GetVersionStr'; Stub: @GetVersionStr),
    (Name: 'Play'; Stub: @Play), (Name: 'PlayLater'; Stub: @PlayLater),
    (Name: 'Pause'; Stub: @Pause), (Name: 'Stop'; Stub: @Stop), (Name: 'Next'; Stub: @Next),
    (Name: 'Previous'; Stub: @Previous), (Name: 'PressButton'; Stub: @PressButton),
    (Name: 'ShiftToKeyType'; Stub: @ShiftToKeyType), (Name: 'ShiftDown'; Stub: @ShiftDown),
    (Name: 'CtrlDown'; Stub: @CtrlDown), (Name: 'AltDown'; Stub: @AltDown),
    (Name: 'LoadFileBox'; Stub: @LoadFileBox), (Name: 'PrefBox'; Stub: @PrefBox),
    (Name: 'EQWindow'; Stub: @EQWindow), (Name: 'PlayListWindow'; Stub: @PlayListWindow),
    (Name: 'AboutBox'; Stub: @AboutBox), (Name: 'ForcePrevSong'; Stub: @ForcePrevSong),
    (Name: 'Volume'; Stub: @Volume), (Name: 'FFwd_Rew'; Stub: @FFwd_Rew),
    (Name: 'SendKey'; Stub: @SendKey), (Name: 'GetAmpState'; Stub: @GetAmpState),
    (Name: 'GetSongPos'; Stub: @GetSongPos), (Name: 'GetSongLength'; Stub: @GetSongLength),
    (Name: 'JumpToTime'; Stub: @JumpToTime), (Name: 'SetSongPos'; Stub: @SetSongPos),
    (Name: 'GetStereo'; Stub: @GetStereo), (Name: 'GetBitRate'; Stub: @GetBitRate),
    (Name: 'GetSampleRate'; Stub: @GetSampleRate), (Name: 'AddFileToList'; Stub: @AddFileToList),
    (Name: 'AddFileToListNow'; Stub: @AddFileToListNow),
    (Name: 'ChangeDirectory'; Stub: @ChangeDirectory), (Name: 'DeleteList'; Stub: @DeleteList),
    (Name: 'StartPlay'; Stub: @StartPlay), (Name: 'WriteList'; Stub: @WriteList),
    (Name: 'GetListLength'; Stub: @GetListLength), (Name: 'GetPlayListPos'; Stub: @GetPlayListPos),
    (Name: 'SetPlayListPos'; Stub: @SetPlayListPos), (Name: 'SetVolume'; Stub: @SetVolume),
    (Name: 'SetPanning'; Stub: @SetPanning), (Name: 'GetEQ'; Stub: @GetEQ),
    (Name: 'SetEQ'; Stub: @SetEQ), (Name: 'GetEQOn'; Stub: @GetEQOn),
    (Name: 'SetEQOn'; Stub: @SetEQOn), (Name: 'GetEQAutoLoad'; Stub: @GetEQAutoLoad),
    (Name: 'SetEQAutoLoad'; Stub: @SetEQAutoLoad), (Name: 'SetAmpCaption'; Stub: @SetAmpCaption),
    (Name: 'GetAmpCaption'; Stub: @GetAmpCaption), (Name: 'SetAmpPos'; Stub: @SetAmpPos),
    (Name: 'GetAmpPos'; Stub: @GetAmpPos), (Name: 'SetAmpWindowState'; Stub: @SetAmpWindowState),
    (Name: 'GetAmpWindowState'; Stub: @GetAmpWindowState), (Name: 'GetOnTop'; Stub: @GetOnTop),
    (Name: 'SetOnTop'; Stub: @SetOnTop), (Name: 'ChangeAlwaysOnTop'; Stub: @ChangeAlwaysOnTop),
    (Name: 'IntToTimeStr'; Stub: @IntToTimeStr));
var
  Dll: HMODULE;
  I, Bad: Integer;
  P: PByte;
  Bound, Real: Pointer;
begin
  Dll := GetModuleHandle(LyrobeDLLName);
  Bad := 0;
  for I := Low(Bindings) to High(Bindings) do begin
    P := Bindings[I].Stub;
    Real := GetProcAddress(Dll, Bindings[I].Name);
    { The slot's address: absolute in 32-bit code, relative to the next instruction in 64-bit. }
    if (P[0] = $FF) and (P[1] = $25) then
      {$IFDEF CPU64} Bound := PPointer(P + 6 + PLongInt(P + 2)^)^
      {$ELSE} Bound := PPointer(PPointer(P + 2)^)^ {$ENDIF}
    else Bound := P;
    {$IFDEF CPU64}
    { The unit's four text procedures are its own there: they pass a copy in the library's
      counted-string layout (their texts are checked against the stand-in's journal). }
    if (AnsiString(Bindings[I].Name) = 'AddFileToList') or
       (AnsiString(Bindings[I].Name) = 'AddFileToListNow') or
       (AnsiString(Bindings[I].Name) = 'ChangeDirectory') or
       (AnsiString(Bindings[I].Name) = 'SetAmpCaption') then
      Continue;
    {$ENDIF}
    if (Real = nil) or (Bound <> Real) then begin
      Inc(Bad);
      Check(Format('declaration of %s binds to its export', [Bindings[I].Name]), False);
    end;
  end;
  CheckInt('all 67 declarations bind to the exports of their names', Bad, 0);
end;

{ One call of each argument and result form that the text checks do not reach. }
procedure CheckForms;
var
  Buf: array[0..CaptionBufferSize] of AnsiChar;
  X, Y: LongInt;
begin
  FillChar(Buf, SizeOf(Buf), 'z');
  CheckInt('IntToTimeStr(3723456, format 0) length', IntToTimeStr(3723456, TimeHourMinSecMs, Buf, 100), 12);
  CheckText('IntToTimeStr(3723456, format 0) text', BufText(Buf), '01:02:03.456');
  CheckInt('IntToTimeStr(-3723456, format 2, MaxLen 4) length', IntToTimeStr(-3723456, TimeMinSec, Buf, 4), 4);
  CheckText('IntToTimeStr(-3723456, format 2, MaxLen 4) text', BufText(Buf), '-62:');
  CheckInt('ConvVersion(8201) length', ConvVersion(8201, Buf, 10), 4);
  CheckText('ConvVersion(8201) text', BufText(Buf), '2.09');
  CheckInt('ShiftToKeyType(Shift+Ctrl)', ShiftToKeyType(ModifierShift or ModifierCtrl), KeyShift);
  CheckInt('ShiftToKeyType(Ctrl)', ShiftToKeyType(ModifierCtrl), KeyCtrl);
  CheckInt('GetVersion', lyrobe.GetVersion, 8201);
  CheckInt('GetVersionStr length', GetVersionStr(Buf, VersionBufferSize), 4);
  CheckText('GetVersionStr text', BufText(Buf), '2.09');
  Check('AmpFound', AmpFound);
  Check('GetStereo', GetStereo);
  CheckInt('GetSampleRate', GetSampleRate, 44);
  CheckInt('SetAmpPos(-20, 30) succeeds', Ord(SetAmpPos(-20, 30) <> 0), 1);
  X := 12345; Y := 12345;
  GetAmpPos(X, Y);
  CheckWhy('GetAmpPos after SetAmpPos(-20, 30)', (X = -20) and (Y = 30),
    Format('got %d, %d', [X, Y]));
end;

procedure CheckTexts;
var
  I: Integer;
  Want, Got: LongInt;
  Call: AnsiString;
  Buf: array[0..CaptionBufferSize] of AnsiChar;
begin
  DeleteList;
  CheckInt('DeleteList empties the playlist', GetListLength, 0);
  Want := 0;

  for I := Low(Cases) to High(Cases) do begin
    Call := 'AddFileToList(' + Cases[I].Name + ')';
    AddFileToList(Cases[I].Text);
    CheckUnchanged(Call, Cases[I]);
    Barrier(Call);
    Inc(Want, Cases[I].Entries);
    CheckInt(Call + ': playlist length', GetListLength, Want);
  end;

  for I := Low(Cases) to High(Cases) do begin
    Call := 'AddFileToListNow(' + Cases[I].Name + ')';
    AddFileToListNow(Cases[I].Text);
    { Sent and waited for: the player has the name when the call returns. }
    Inc(Want, Cases[I].Entries);
    CheckInt(Call + ': playlist length right after the call', GetListLength, Want);
    CheckUnchanged(Call, Cases[I]);
  end;

  for I := Low(Cases) to High(Cases) do begin
    Call := 'ChangeDirectory(' + Cases[I].Name + ')';
    ChangeDirectory(Cases[I].Text);
    CheckUnchanged(Call, Cases[I]);
    Barrier(Call);
    Inc(Want, Cases[I].Entries);
    CheckInt(Call + ': playlist length', GetListLength, Want);
  end;

  for I := Low(Cases) to High(Cases) do begin
    Call := 'SetAmpCaption(' + Cases[I].Name + ')';
    SetAmpCaption('placeholder');
    SetAmpCaption(Cases[I].Text);
    CheckUnchanged(Call, Cases[I]);
    FillChar(Buf, SizeOf(Buf), 'z');
    Got := GetAmpCaption(Buf, 0);
    CheckText(Call + ': GetAmpCaption reads it back', BufText(Buf), Cases[I].Caption);
    CheckInt(Call + ': GetAmpCaption length', Got, Length(Cases[I].Caption));
  end;
end;

function FindStandin: Boolean;
var
  Start: QWord;
  Found: Boolean;
begin
  Start := GetTickCount64;
  repeat
    Found := FindWinamp;
    if not Found then Sleep(50);
  until Found or (GetTickCount64 - Start >= WaitMs);
  FindStandin := Found;
end;

begin
  if (ParamCount = 1) and (ParamStr(1) = 'close') then begin
    if FindWinamp then CloseWinAmp;
    Halt(0);
  end;

  CheckBindings;
  BuildCases;
  CheckPreconditions;
  Check('FindWinamp finds the stand-in', FindStandin);
  if Failures = 0 then begin
    CheckForms;
    CheckTexts;
  end;

  if Failures = 0 then
    Writeln('pascal_host: all checks passed')
  else
    Writeln('pascal_host: ', Failures, ' check(s) failed');
  if Failures <> 0 then Halt(1);
end.
