// A high library that includes the low one it declares: allowed.
#pragma once
#include "low/Low.h"
