// The same table check compiled as C++.
#include "table_only.c"
