#pragma once

#include <memory>

namespace kq {

// Ends every ad delivery aimed at its owner when the owner goes (or when end() is called). A registration keeps
// only a watch on it, so nothing reaches a component, an ad object or a callback owner that no longer exists.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    std::weak_ptr<const void> watch() const { return token_; }
    void end() { token_.reset(); }
    bool ended() const { return token_ == nullptr; }

private:
    std::shared_ptr<char> token_;
};

}  // namespace kq
