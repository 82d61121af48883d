// SDL2 backend.
namespace kq {}
