/*
 * Builds the help texts from the command records, so a command added to the table appears in the
 * overall list without a change here. OverallHelp prints one summary line for each record in table
 * order, between fixed texts on usage, the time-out and the exit statuses. CommandHelp lays out a
 * single record. The fixed texts repeat the default time-out and the statuses by hand, so they
 * must be changed along with the code.
 */
#include "help.h"

#include "commands.h"

namespace lyrobe_cli {

using namespace lyrobe_acts;

std::string OverallHelp() {
  std::string out =
      "usage: lyrobe [--timeout MS] COMMAND [ARGS...]\n"
      "       lyrobe COMMAND --help\n"
      "\n"
      "Remote-controls the running player (window class \"Winamp v1.x\") through\n"
      "lyrobeHost.dll and lyrobeDLL.dll, loaded from lyrobe.exe's own folder.\n"
      "\n"
      "commands:\n";
  for (const auto& c : Commands()) {
    std::string line = "  ";
    line += c.name;
    // Summaries start at column 14; a name of up to ten characters keeps at least one blank before
    // its summary.
    if (line.size() < 13) line.resize(13, ' ');
    out += line + c.summary + "\n";
  }
  out +=
      "\n"
      "global option (before the command):\n"
      "  --timeout MS wait at most MS milliseconds (default 5000) for the player to answer\n"
      "               each message, however long the command; 0 waits for ever. When MS\n"
      "               pass, lyrobe says so and exits 4 at once. Message boxes for the user\n"
      "               (about, launch and open errors) are not timed.\n"
      "\n"
      "exit status: 0 done, 1 no player answers, 2 usage error,\n"
      "             3 the request was refused (by the player, the shell or the platform),\n"
      "             4 the player did not answer within --timeout,\n"
      "             5 stdout could not be written (its reader went away)\n";
  return out;
}

std::string CommandHelp(const Act& c) {
  std::string summary = c.summary;
  // Summaries are stored in lower case without a full stop, to suit the list; here a copy gets its
  // capital and its stop.
  if (!summary.empty() && summary[0] >= 'a' && summary[0] <= 'z') summary[0] -= 'a' - 'A';
  std::string out = std::string("usage: lyrobe ") + c.synopsis + "\n\n" + summary + ".\n";
  if (!c.details.empty()) out += "\n" + c.details + "\n";
  if (!c.options.empty()) {
    out += "\noptions:\n";
    for (const auto& o : c.options) {
      std::string line = std::string("  ") + o.name;
      if (o.valueName) line += std::string(" ") + o.valueName;
      // A short option is padded to 18 columns; one that already fills them gets two blanks, so
      // its help never touches it.
      if (line.size() < 18) line.resize(18, ' ');
      else line += "  ";
      out += line + o.help + "\n";
    }
  }
  if (c.need == Need::Player && c.needWithArgs == Need::Player)
    out += "\nNeeds a running player: exit 1 when none answers.\n";
  else if (c.need == Need::Player)  // version NUMBER asks no player
    out += "\nWithout arguments needs a running player: exit 1 when none answers.\n";
  return out;
}

}  // namespace lyrobe_cli
