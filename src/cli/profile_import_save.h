#pragma once

#include <filesystem>

#include "model/profile/model_state.h"

namespace tessarin::cli {

// Makes `content` the process-wide model, releasing the one before, and writes it to `path` as
// a profile file through the system's own writer (which packs the string pool). `content` is
// left empty. Returns the writer's result.
bool SaveModelAsProfileFile(ModelState& content, const std::filesystem::path& path);

}  // namespace tessarin::cli
