// Built only for another platform: not part of lib_low here, so its includes are not checked.
#include "high/High.h"
