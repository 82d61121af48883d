# The build cache, outside the clone, as the scripts find it: KQ_CACHE_DIR, else kavren-quiz under XDG_CACHE_HOME,
# else under ~/.cache. Sets kq_cache.
if(NOT "$ENV{KQ_CACHE_DIR}" STREQUAL "")
  set(kq_cache "$ENV{KQ_CACHE_DIR}")
elseif(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(kq_cache "$ENV{XDG_CACHE_HOME}/kavren-quiz")
else()
  set(kq_cache "$ENV{HOME}/.cache/kavren-quiz")
endif()
