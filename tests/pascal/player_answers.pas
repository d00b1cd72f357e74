{ A Pascal host that keeps itself responsive with lyrobe_player_answers, run against a stand-in
  started with --hang-on 104: the player answers, a worker thread's GetAmpState hangs it for
  good, and lyrobe_player_answers then says False within its time-out. One PASS or FAIL line
  per check; exit status 0 when all pass. }
program player_answers;

{$IFDEF FPC}
  {$mode delphi}
{$ENDIF}

uses
  Windows, lyrobe;

var
  Failures: Integer = 0;
  Worker: THandle;
  ThreadId: DWORD;
  Start, Spent: DWORD;

procedure Check(const What: AnsiString; Ok: Boolean);
begin
  if Ok then Writeln('PASS ', What)
  else begin
    Writeln('FAIL ', What);
    Inc(Failures);
  end;
  Flush(Output);
end;

function AskState(Param: Pointer): PtrInt; stdcall;
begin
  Result := GetAmpState; { never returns: the stand-in hangs on selector 104 }
end;

begin
  Check('FindWinamp finds the stand-in', FindWinamp);
  Check('a window of 0 does not answer', not lyrobe_player_answers(0, 100));
  Check('the player answers before the hang', lyrobe_player_answers(WinampWindow, 2000));
  Worker := CreateThread(nil, 0, @AskState, nil, 0, ThreadId);
  Check('the worker thread starts', Worker <> 0);
  Check('the worker''s call is still blocked after 300 ms', WaitForSingleObject(Worker, 300) = WAIT_TIMEOUT);
  Start := GetTickCount;
  Check('the hung player does not answer', not lyrobe_player_answers(WinampWindow, 400));
  Spent := GetTickCount - Start;
  Check('the answer comes after about the time-out (400 ms), not later', (Spent >= 350) and (Spent < 1500));
  Writeln('player_answers: ', Failures, ' failures');
  Flush(Output);
  TerminateProcess(GetCurrentProcess, Ord(Failures <> 0));
end.
