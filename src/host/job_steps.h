// The form of a job's work: each export between Begin and End, so that an abandoned job or a
// moved library stops before the next export.
#pragma once

#define LYROBE_STEP(job, x, statement) \
  do {                                 \
    if (!(job).Begin(x)) return;       \
    statement;                         \
    (job).End();                       \
  } while (0)
