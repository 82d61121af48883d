# Names a build of the page by what is in it, for its service worker:
#   cmake -DWEB_DIR=... -DTEMPLATE=... -P web_version.cmake
set(sums "")
foreach(name kavren-quiz.js kavren-quiz.wasm kavren-quiz.data index.html page.js style.css manifest.webmanifest)
  file(SHA256 "${WEB_DIR}/${name}" sum)
  string(APPEND sums "${sum}")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING "${version}" 0 16 KQ_WEB_VERSION)
configure_file("${TEMPLATE}" "${WEB_DIR}/service_worker.js" @ONLY)
