#include "narrative/commands/Label.h"
