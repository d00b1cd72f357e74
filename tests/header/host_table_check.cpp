// The same host table check compiled as C++: see host_table_check.c.
#include "host_table_check.c"
