#pragma once

#include <cstddef>
#include <string>

#include "common/message_sink.h"

namespace tessarin::cli {

// Messages of the core go to standard error, one line each. A question is answered with its
// cautious button (Cancel, else No), since nobody can be asked.
class StderrMessageSink : public MessageSink {
  public:
    MessageAnswer Show(const Message& message) override;
    std::size_t ShownCount() const { return shown_; }
    // The language key of the last message shown; empty before the first.
    const std::string& LastKey() const { return lastKey_; }

  private:
    std::size_t shown_ = 0;
    std::string lastKey_;
};

// The sink the tool installs for its whole run.
StderrMessageSink& ToolMessageSink();

}  // namespace tessarin::cli
