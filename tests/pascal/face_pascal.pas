{ The Pascal face of the cross-face acts (tests/suites/faces.sh): one act of the suite's table,
  named by the argument, done through the host library's declarations in include/lyrobe.pas
  (the UTF8String helpers where there is text) against the stand-in the suite started. Prints
  "code N", the act's output lines and "elapsed MS", as the C face does (tests/hosts/face_c.c:
  the acts, the marks GetEQ 201 and 202 around each, the texts); exits with the code. Output
  goes out as bytes (WriteFile): a caption's UTF-8 unchanged by any code page. }
program face_pascal;

{$mode delphi}{$H+}
{$apptype console}

uses
  windows, lyrobe;

var
  Act: AnsiString;
  Host: PLyrobeHost;
  Status: TLyrobeHostStatus;
  Code, Value, Entries: LongInt;
  TimeoutMs, T0, T1: LongWord;
  After: Boolean;
  Caption, Got: UTF8String;

{ UTF-8 bytes as a UTF8String, with no conversion. }
function Utf8(const Bytes: RawByteString): UTF8String;
var
  R: RawByteString;
begin
  R := Bytes;
  SetCodePage(R, 65001, False);
  Result := UTF8String(R);
end;

{ Bytes to stdout as they are (no concatenation, which could convert between code pages). }
procedure PutBytes(const Bytes: RawByteString);
var
  Written: DWORD;
begin
  if Length(Bytes) > 0 then
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), Bytes[1], Length(Bytes), Written, nil);
end;

procedure Put(const Line: RawByteString);
begin
  PutBytes(Line);
  PutBytes(#13#10);
end;

function IntText(N: Int64): RawByteString;
var
  S: ShortString;
begin
  Str(N, S);
  Result := S;
end;

procedure Mark(N: LongInt);
var
  V: LongInt;
begin
  lyrobe_host_get_eq(Host, 200 + N, V);
end;

begin
  Act := ParamStr(1);
  TimeoutMs := 2000;
  if Act = 'hung' then TimeoutMs := 1000;
  if Act = 'slow_long_name' then TimeoutMs := 300;
  Host := nil;
  Code := lyrobe_host_wait(10000, TimeoutMs, Host);
  if Code <> LYROBE_OK then
  begin
    Put('code ' + IntText(Code));
    Put('no player to start from');
    ExitProcess(Code);
  end;
  if (Act = 'pos_beyond') or (Act = 'pos_zero') then
  begin
    lyrobe_host_clear(Host);
    LyrobeHostAdd(Host, 'a.mp3');
    LyrobeHostAdd(Host, 'b.mp3');
  end;
  Mark(1);
  After := True;
  Entries := -1;
  Got := '';
  T0 := GetTickCount;
  if Act = 'probe' then Code := LYROBE_OK
  else if (Act = 'add_short') or (Act = 'add_unheld') or (Act = 'slow_long_name') then
  begin
    if Act = 'slow_long_name' then
      Code := LyrobeHostAdd(Host, 'C:\music\a-slow-player-never-cuts-a-long-name.mp3')
    else  { Песня – Ёлка.mp3 }
      Code := LyrobeHostAdd(Host, Utf8(#$D0#$9F#$D0#$B5#$D1#$81#$D0#$BD#$D1#$8F' '#$E2#$80#$93' '#$D0#$81#$D0#$BB#$D0#$BA#$D0#$B0'.mp3'));
    if Code = LYROBE_OK then Code := lyrobe_host_list(Host, Value, Entries);
  end
  else if Act = 'pos_beyond' then Code := lyrobe_host_set_position(Host, 5)
  else if Act = 'pos_zero' then Code := lyrobe_host_set_position(Host, 0)
  else if Act = 'ends_mid_status' then
  begin
    Code := lyrobe_host_status(Host, Status);
    After := Code = LYROBE_OK;
  end
  else if Act = 'hung' then
  begin
    Code := lyrobe_host_state(Host, Value);
    After := Code = LYROBE_OK;
  end
  else if (Act = 'caption_1252') or (Act = 'caption_1251') or (Act = 'caption_unheld') then
  begin
    if Act = 'caption_1252' then Caption := Utf8('Caf'#$C3#$A9' '#$E2#$80#$93' 5 '#$E2#$82#$AC)
    else if Act = 'caption_1251' then
      Caption := Utf8(#$D0#$9F#$D1#$80#$D0#$B8#$D0#$B2#$D0#$B5#$D1#$82' '#$E2#$80#$93' '#$D0#$BC#$D0#$B8#$D1#$80)
    else Caption := Utf8(#$D0#$81#$D0#$BB#$D0#$BA#$D0#$B0);
    Code := LyrobeHostSetCaption(Host, Caption);
    if Code = LYROBE_OK then Code := LyrobeHostCaption(Host, Got);
  end
  else begin
    Put('code ' + IntText(LYROBE_BAD_ARGUMENT));
    Put('unknown act ' + Act);
    ExitProcess(LYROBE_BAD_ARGUMENT);
  end;
  T1 := GetTickCount;
  Put('code ' + IntText(Code));
  if (Copy(Act, 1, 8) = 'caption_') and (Code = LYROBE_OK) then
  begin
    PutBytes('caption ');
    Put(RawByteString(Got));
  end;
  if (Entries >= 0) and (Code = LYROBE_OK) then Put('entries ' + IntText(Entries));
  Put('elapsed ' + IntText(T1 - T0));
  if After then Mark(2);
  { A call may still be blocked on a hung player: the process ends at once all the same. }
  ExitProcess(Code);
end.
