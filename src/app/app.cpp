namespace kq {}
