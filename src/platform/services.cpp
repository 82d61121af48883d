#include "platform/services.h"
namespace kq {}
