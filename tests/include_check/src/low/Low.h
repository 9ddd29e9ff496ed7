// A low library that reaches up into the one that depends on it, and into SDL it does not link.
#pragma once
#include "high/High.h"
#include <SDL.h>
#include <vector>
