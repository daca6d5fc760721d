#pragma once

// Every device command operation.
#include "device/commands/active_profile.h"
#include "device/commands/block_commands.h"
#include "device/commands/chunked_commands.h"
#include "device/commands/device_status.h"
#include "device/commands/session_commands.h"
#include "device/transport/transfer_result.h"
