#pragma once

#include <stdexcept>
#include <string>

namespace kq::sdl {

// SDL could not give us something we cannot play without: video, a window, a renderer.
class SdlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kq::sdl
