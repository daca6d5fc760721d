/*
 * Installs the message sink before RunTool and removes it afterwards, passing the arguments on
 * without the program name and returning the tool's exit code.
 */
#include <string_view>
#include <vector>

#include "cli/stderr_message_sink.h"
#include "cli/tool.h"
#include "common/message_sink.h"
#include "platform/system/short_run_heap.h"

int main(int argc, char** argv) {
    tessarin::KeepFreedMemoryForReuse();
    tessarin::SetMessageSink(&tessarin::cli::ToolMessageSink());
    // With argc 0 there is no program name to skip, and the list is empty.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const int code = tessarin::cli::RunTool(arguments);
    tessarin::SetMessageSink(nullptr);
    return code;
}
