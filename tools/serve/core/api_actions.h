// The API's readings and actions (GET /api/status, POST /api/next, ...) as the table of acts
// gives them (tools/acts): which act each one is and the values its JSON body gives. Pure.
#pragma once

#include <string>

#include "act.h"

namespace lyrobe_serve {

struct Action {
  const lyrobe_acts::Act* act = nullptr;
  bool reading = false;              // GET /api/READING: the act's read, no body
  lyrobe_acts::BodyValues values;    // POST /api/ACTION: its body's members
};

// The action named by the last part of /api/NAME, taken by POST: nullptr when there is none.
const lyrobe_acts::Act* FindAction(const std::string& name);
// The reading named by /api/NAME, taken by GET (status, eq; events is the server's own).
const lyrobe_acts::Act* FindReading(const std::string& name);

// Reads the JSON body of act's action (an empty body counts as {}): "" when it fits, with
// *out filled in; otherwise what is wrong, one line (the answer is 400, LYROBE_BAD_ARGUMENT).
// Each member is the kind and within the range its row gives; then the row's rule.
std::string ReadActionBody(const lyrobe_acts::Act& act, const std::string& body, Action* out);

}  // namespace lyrobe_serve
