#include "narrative/commands/Comment.h"
