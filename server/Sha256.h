#pragma once

#include "runtime/Sha256.h"

namespace Server {

// Identity values and session tickets are credentials: only their digests reach the database.
using Sha256 = Runtime::Sha256;

} // namespace Server
