{ A Pascal host of the host library (lyrobeHost.dll) through include/lyrobe.pas, run by
  tests/suites/pascal_host.sh against a stand-in started with --version 8198, an empty playlist
  and a journal, in Free Pascal's default mode and in its Delphi mode. The same acts as the C++
  host (tests/hosts/cpp_host.cpp), with the same marks between them: equaliser position 200 + N
  read (GetEQ, one sent message "WM_USER 200+N 127 sent"), at which the suite cuts the journal
  to compare what each act sent. One PASS/FAIL line per check; exit status 1 when any fails. }
program host_library;

{$H+}  { the language mode is the compiler's: the suite builds this host in two }
{$apptype console}

uses
  sysutils, lyrobe;

var
  Failures: Integer = 0;
  Host, Empty: PLyrobeHost;
  Status, Other: TLyrobeHostStatus;
  Code, Number, Value, Position, Len: LongInt;
  Name, Text: UTF8String;

procedure Check(const What: AnsiString; Ok: Boolean; const Detail: AnsiString);
begin
  if Ok then Writeln('PASS ', What)
  else begin
    Inc(Failures);
    if Detail <> '' then Writeln('FAIL ', What, ': ', Detail) else Writeln('FAIL ', What);
  end;
end;

function IntText(N: Int64): AnsiString;
var
  S: AnsiString;
begin
  Str(N, S);
  IntText := S;
end;

procedure CheckCode(const What: AnsiString; Want, Got: LongInt);
begin
  Check(What, Want = Got, 'expected code ' + IntText(Want) + ', got ' + IntText(Got));
end;

procedure CheckInt(const What: AnsiString; Want, Got: Int64);
begin
  Check(What, Want = Got, 'expected ' + IntText(Want) + ', got ' + IntText(Got));
end;

{ Texts compared byte for byte, whatever their code pages say. }
procedure CheckText(const What: AnsiString; const Want, Got: UTF8String);
var
  A, B: RawByteString;
begin
  A := RawByteString(Want);
  B := RawByteString(Got);
  Check(What, (Length(A) = Length(B)) and ((Length(A) = 0) or CompareMem(@A[1], @B[1], Length(A))),
    'expected "' + A + '", got "' + B + '"');
end;

{ UTF-8 bytes as a UTF8String, with no conversion (the source has no code page of its own). }
function Utf8(const Bytes: RawByteString): UTF8String;
var
  R: RawByteString;
begin
  R := Bytes;
  SetCodePage(R, 65001, False);
  Utf8 := UTF8String(R);
end;

procedure Mark(N: LongInt);
var
  V: LongInt;
begin
  if lyrobe_host_get_eq(Host, 200 + N, V) <> LYROBE_OK then
    Check('mark ' + IntText(N), False, '');
end;

var
  Caption1252, Cyrillic: UTF8String;
begin
  Caption1252 := Utf8('Caf'#$C3#$A9' '#$E2#$80#$93' 5 '#$E2#$82#$AC);  { Café – 5 € }
  Cyrillic := Utf8(#$D0#$81#$D0#$BB#$D0#$BA#$D0#$B0);                   { Ёлка: not in 1252 }
  CheckInt('TLyrobeHostStatus has the C struct''s 1080 bytes', 1080, SizeOf(TLyrobeHostStatus));

  Host := nil;
  Code := lyrobe_host_wait(10000, 2000, Host);
  CheckCode('lyrobe_host_wait finds the stand-in', LYROBE_OK, Code);
  if Code <> LYROBE_OK then Halt(1);
  CheckInt('lyrobe_host_timeout is the one asked for', 2000, lyrobe_host_timeout(Host));
  Check('the handle is bound to a window', lyrobe_host_window(Host) <> 0, '');

  CheckCode('LyrobeHostVersion', LYROBE_OK, LyrobeHostVersion(Host, Number, Name));
  CheckInt('LyrobeHostVersion number', 8198, Number);
  CheckText('LyrobeHostVersion name', '2.06', Name);

  Mark(1);
  CheckCode('LyrobeHostAdd(''C:\music\one.mp3'')', LYROBE_OK, LyrobeHostAdd(Host, 'C:\music\one.mp3'));
  Mark(2);
  CheckCode('lyrobe_host_set_position(5) on a list of 1', LYROBE_OUT_OF_RANGE,
    lyrobe_host_set_position(Host, 5));
  Check('the detail line says why', LyrobeHostThreadDetail <> '', '');
  Check('and the handle''s detail too', LyrobeHostDetail(Host) <> '', '');
  Mark(3);
  CheckCode('lyrobe_host_set_position(0)', LYROBE_BAD_ARGUMENT, lyrobe_host_set_position(Host, 0));
  Mark(4);
  CheckCode('LyrobeHostSetCaption of a text of code page 1252', LYROBE_OK,
    LyrobeHostSetCaption(Host, Caption1252));
  CheckCode('LyrobeHostCaption', LYROBE_OK, LyrobeHostCaption(Host, Text));
  CheckText('LyrobeHostCaption gives it back in UTF-8', Caption1252, Text);
  Mark(5);
  CheckCode('LyrobeHostSetCaption of a text code page 1252 cannot hold', LYROBE_BAD_ARGUMENT,
    LyrobeHostSetCaption(Host, Cyrillic));
  Mark(6);
  CheckCode('lyrobe_host_set_volume(256)', LYROBE_BAD_ARGUMENT, lyrobe_host_set_volume(Host, 256));
  Mark(7);

  CheckCode('lyrobe_host_status', LYROBE_OK, lyrobe_host_status(Host, Status));
  Check('the status: stopped, entry 1 of 1, 215 s long',
    (Status.state = AmpStopped) and (Status.list_position = 1) and (Status.list_length = 1) and
    (Status.length_ms = 215000),
    'state ' + IntText(Status.state) + ', entry ' + IntText(Status.list_position) + ' of ' +
    IntText(Status.list_length) + ', length ' + IntText(Status.length_ms));
  CheckText('the status''s caption', Caption1252, LyrobeHostStatusCaption(Status));
  Other := Status;
  CheckInt('lyrobe_host_differs of a status and its copy', 0, lyrobe_host_differs(@Status, @Other));
  Other.list_length := 2;
  CheckInt('lyrobe_host_differs of another list length', 1, lyrobe_host_differs(@Status, @Other));
  CheckCode('lyrobe_host_list', LYROBE_OK, lyrobe_host_list(Host, Position, Len));
  CheckInt('lyrobe_host_list: the length', 1, Len);
  CheckCode('lyrobe_host_button play', LYROBE_OK, lyrobe_host_button(Host, ButtonPlay, KeyPlain));
  CheckCode('lyrobe_host_state', LYROBE_OK, lyrobe_host_state(Host, Value));
  CheckInt('the state is playing', AmpPlaying, Value);
  CheckCode('lyrobe_host_button stop', LYROBE_OK, lyrobe_host_button(Host, ButtonStop, KeyPlain));
  CheckCode('lyrobe_host_set_eq(3, 40)', LYROBE_OK, lyrobe_host_set_eq(Host, 3, 40));
  CheckCode('lyrobe_host_get_eq(3)', LYROBE_OK, lyrobe_host_get_eq(Host, 3, Value));
  CheckInt('lyrobe_host_get_eq(3) is 40', 40, Value);
  CheckCode('LyrobeHostTimeText', LYROBE_OK, LyrobeHostTimeText(3723456, 0, Text));
  CheckText('LyrobeHostTimeText(3723456, 0)', '01:02:03.456', Text);
  CheckCode('LyrobeHostCheckText of Cyrillic in code page 1252', LYROBE_BAD_ARGUMENT,
    LyrobeHostCheckText(Cyrillic));
  CheckText('lyrobe_host_state_name(AmpStopped), lyrobe_host_window_state_name(WindowMaximized)',
    'stopped maximized', Utf8(RawByteString(lyrobe_host_state_name(AmpStopped)) + ' ' +
    RawByteString(lyrobe_host_window_state_name(WindowMaximized))));
  CheckText('LyrobeHostMessage(4) is lyrobe_host_message(4)', Utf8(RawByteString(lyrobe_host_message(4))),
    LyrobeHostMessage(4));

  { A nil handle: a bad argument, and nothing sent. }
  Empty := nil;
  CheckCode('a call on a nil handle', LYROBE_BAD_ARGUMENT, lyrobe_host_button(Empty, ButtonPlay, KeyPlain));
  Mark(8);

  CheckCode('lyrobe_host_close', LYROBE_OK, lyrobe_host_close(Host));
  lyrobe_host_free(Host);
  if Failures = 0 then Writeln('host_library: all checks passed')
  else Writeln('host_library: ', Failures, ' failure(s)');
  if Failures <> 0 then Halt(1);
end.
