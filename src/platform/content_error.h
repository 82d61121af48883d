#pragma once

#include <stdexcept>
#include <string>

namespace kq {

// Bad content: where it is and what was expected. The app prints what() and exits with status 2.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, int line, std::string message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
          file_(std::move(file)), line_(line), message_(std::move(message)) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    std::string message_;
};

}  // namespace kq
