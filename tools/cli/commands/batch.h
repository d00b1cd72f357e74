// `lyrobe batch`: commands read from stdin, one per line (batch.cpp). Pure.
#pragma once

#include "act.h"

namespace lyrobe_cli {

// batch's record, one of the CLI's own commands (commands.cpp).
lyrobe_acts::Act BatchCommand();

}  // namespace lyrobe_cli
