#include "narrative/commands/Stop.h"
